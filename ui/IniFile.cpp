#include "ui/IniFile.h"

#include <SimpleIni.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <string>

namespace {

// The placement file holds four numbers; anything much larger is not ours, and reading
// it whole would only cost memory and time.
constexpr qint64 MaxFileSize = 1024 * 1024;

enum class TLoadState {
    Missing,    // no file yet: saving creates it
    Loaded,     // read and understood: saving rewrites it with our changes
    ReadOnly,   // read, but it holds lines a save would drop: its keys are used, it is never overwritten
    Unusable,   // there, but unreadable, too large or not text: defaults only, never overwritten
};

bool IsBlankOrComment(const QByteArray &line)
{
    return line.isEmpty() || line.startsWith(';') || line.startsWith('#');
}

// SimpleIni silently drops lines it cannot place (no '=', a section header without ']',
// an empty key name). Saving would then lose them, so such a file counts as not ours.
bool EveryLineIsIni(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i).trimmed();
        if (i == 0 && line.startsWith("\xEF\xBB\xBF"))
            line = line.mid(3).trimmed();
        if (IsBlankOrComment(line))
            continue;
        if (line.startsWith('[')) {
            if (!line.contains(']'))
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.left(equals).trimmed().isEmpty())
            return false;
    }
    return true;
}

// The comment lines after the last entry belong to no key, and SimpleIni forgets them.
// They are carried over by hand so that a save keeps every comment.
QByteArray TrailingComments(const QByteArray &content)
{
    const QList<QByteArray> lines = content.split('\n');
    qsizetype first = lines.size();
    while (first > 0 && IsBlankOrComment(lines.at(first - 1).trimmed()))
        --first;
    QByteArray tail;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (!line.isEmpty())
            tail += line + '\n';
    }
    return tail;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int HexDigit(QChar c)
{
    if (IsAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Whole numbers in decimal with an optional sign, or in hexadecimal after "0x", "0X" or
// "$". Anything else, or a number beyond 32 bits, is no value at all.
bool ParseInteger(const QString &raw, int &result)
{
    const QString text = raw.trimmed();
    constexpr qint64 Max = std::numeric_limits<int>::max();
    constexpr qint64 Min = std::numeric_limits<int>::min();

    qsizetype pos = 0;
    int base = 10;
    bool negative = false;
    if (text.startsWith(u'$')) {
        base = 16;
        pos = 1;
    } else if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        base = 16;
        pos = 2;
    } else if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        pos = 1;
    }
    if (pos >= text.size())
        return false;

    qint64 magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = base == 16 ? HexDigit(text.at(pos)) : (IsAsciiDigit(text.at(pos)) ? text.at(pos).unicode() - u'0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > Max + 1)
            return false;   // stop before a long string of digits can overflow
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > Max || value < Min)
        return false;
    result = static_cast<int>(value);
    return true;
}

} // namespace

struct TIniFile::TData {
    // Repeated keys are kept (the first one is read, as other INI readers do); bytes go
    // back out exactly as they were read, whatever their encoding.
    CSimpleIniA Ini{false, true, false};
    TLoadState State = TLoadState::Missing;
    QByteArray Tail;                       // comments after the last entry
    bool Signature = false;                // the file began with a UTF-8 byte order mark

    // "Key=Value" without blanks, as INI files have always been written.
    TData() { Ini.SetSpaces(false); }
};

TIniFile::TIniFile(const QString &fileName)
    : FFileName(fileName), FData(std::make_unique<TData>())
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty()) {
        FData->State = TLoadState::Unusable;
        return;
    }
    if (!info.exists() && !info.isSymLink())
        return;   // Missing: defaults now, created on save
    // Directories, devices and pipes are never read (a pipe would block us forever).
    if (!info.isFile() || info.size() > MaxFileSize) {
        FData->State = TLoadState::Unusable;
        return;
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FData->State = TLoadState::Unusable;
        return;
    }
    const QByteArray content = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || content.size() > MaxFileSize || content.contains('\0')) {
        FData->State = TLoadState::Unusable;
        return;
    }
    if (FData->Ini.LoadData(content.constData(), static_cast<size_t>(content.size())) < 0) {
        FData->Ini.Reset();
        FData->State = TLoadState::Unusable;
        return;
    }
    FData->Tail = TrailingComments(content);
    FData->Signature = content.startsWith("\xEF\xBB\xBF");
    FData->State = EveryLineIsIni(content) ? TLoadState::Loaded : TLoadState::ReadOnly;
}

TIniFile::~TIniFile() = default;

QString TIniFile::FileName() const
{
    return FFileName;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const char *value = FData->Ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    int result = defaultValue;
    if (!value || !ParseInteger(QString::fromUtf8(value), result))
        return defaultValue;
    return result;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    const QByteArray number = QByteArray::number(value);
    // Replaces every copy of a repeated key; the copies under other names stay.
    FData->Ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), number.constData(), nullptr, true);
}

bool TIniFile::UpdateFile()
{
    // What could not be read back faithfully is not ours to replace.
    if (FData->State == TLoadState::Unusable || FData->State == TLoadState::ReadOnly)
        return false;

    std::string rendered;
    if (FData->Ini.Save(rendered, FData->Signature) < 0)
        return false;
    QByteArray bytes = QByteArray::fromStdString(rendered);
    if (!FData->Tail.isEmpty()) {
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += '\n';
        bytes += '\n' + FData->Tail;
    }

    // Written beside the old file and renamed over it, so a failure halfway leaves the old
    // content in place.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
