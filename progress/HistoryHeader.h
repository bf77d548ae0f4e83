#pragma once

#include <QString>

// A look at the history file without SQLite: its folder, and the first 100 bytes of the file as
// SQLite lays them out (its signature, the schema version at offset 60, the application id at
// offset 68). It tells whether the file may wait to be opened until the history is first
// needed: only when opening it now would find nothing to say and nothing to do. Any other file
// (not a database, another program's, of an older or a newer version, unreadable, read-only,
// or in a folder that can't be written) is opened at once, so that the user hears of it at
// start and an older file is brought up to date while the drill begins.
class THistoryHeader
{
public:
    // The size of SQLite's file header.
    static constexpr int Size = 100;

    // True when `fileName` is missing from a folder that can be made and written, is empty, or
    // holds a history of this version (HistorySchema::ApplicationId, HistorySchema::Version).
    static bool CanWait(const QString &fileName);
};
