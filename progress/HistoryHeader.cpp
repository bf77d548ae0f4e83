#include "progress/HistoryHeader.h"

#include "progress/HistorySchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr char Signature[] = "SQLite format 3";   // with its final zero: 16 bytes
constexpr int UserVersionAt = 60;
constexpr int ApplicationIdAt = 68;

quint32 BigEndian(const QByteArray &bytes, int at)
{
    const auto byte = [&bytes, at](int i) { return quint32(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The folder the file goes in can be written, or made: its nearest existing ancestor is a
// folder that can be written.
bool FolderWritable(const QString &folder)
{
    QFileInfo place(folder);
    for (;;) {
        if (place.exists())
            return place.isDir() && place.isWritable();
        const QString parent = place.absolutePath();
        if (parent == place.absoluteFilePath())
            return false;
        place = QFileInfo(parent);
    }
}

} // namespace

bool THistoryHeader::CanWait(const QString &fileName)
{
    const QFileInfo file(QFileInfo(fileName).absoluteFilePath());
    if (!FolderWritable(file.absolutePath()))
        return false;
    if (!file.exists())
        return !file.isSymLink();   // a dangling link is no place to make the file
    if (!file.isFile() || !file.isReadable() || !file.isWritable())
        return false;
    if (file.size() == 0)
        return true;   // SQLite takes an empty file for an empty database
    QFile bytes(file.absoluteFilePath());
    if (!bytes.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = bytes.read(Size);
    return header.size() == Size && std::memcmp(header.constData(), Signature, sizeof Signature) == 0
        && BigEndian(header, UserVersionAt) == quint32(HistorySchema::Version)
        && BigEndian(header, ApplicationIdAt) == quint32(HistorySchema::ApplicationId);
}
