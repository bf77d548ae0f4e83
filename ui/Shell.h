#pragma once

#include <QString>

// The desktop's "open" for a local file.
class TShell
{
public:
    static bool Open(const QString &path);  // the desktop's "open", without any shell
};
