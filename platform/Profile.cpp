#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::platform {
namespace {

// The file is handled as bytes, one line at a time, so that a write can put back every line it does not
// change exactly as it was, whatever its encoding or line end. Names and values are read as UTF-8.
struct Line {
    QByteArray text; // without its line end
    QByteArray end;  // "\n", "\r\n", or empty for a last line with no line end
};

enum class Kind { Blank, Comment, Section, Entry, Other };

struct Classified {
    Kind kind = Kind::Other;
    QByteArray name;   // section or key name, blanks removed
    int equalsAt = -1; // entries: index of the "="
    int valueAt = -1;  // entries: index of the first value byte after "=" and its blanks
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray TrimBlanks(const QByteArray& bytes) {
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && IsBlank(bytes[from]))
        ++from;
    while (to > from && IsBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

QList<Line> SplitLines(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            line.text = bytes.mid(start, nl - start);
            line.end = "\n";
            start = nl + 1;
        }
        // A CR at the very end is a CR LF cut off after its CR (a crash, a copy cut short): it ends the
        // line as the pair would rather than becoming part of the value, and a write completes the pair.
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end = "\r\n";
        }
        lines.append(std::move(line));
    }
    return lines;
}

QByteArray JoinLines(const QList<Line>& lines) {
    QByteArray out;
    for (const auto& line : lines)
        out += line.text + line.end;
    return out;
}

Classified Classify(const QByteArray& text) {
    Classified c;
    qsizetype first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size()) {
        c.kind = Kind::Blank;
        return c;
    }
    if (text[first] == ';') {
        c.kind = Kind::Comment;
        return c;
    }
    if (text[first] == '[') {
        c.kind = Kind::Section;
        const qsizetype close = text.indexOf(']', first + 1);
        c.name = TrimBlanks(text.mid(first + 1, close < 0 ? -1 : close - first - 1));
        return c;
    }
    const qsizetype eq = text.indexOf('=', first);
    if (eq < 0)
        return c;
    c.kind = Kind::Entry;
    c.name = TrimBlanks(text.mid(first, eq - first));
    c.equalsAt = int(eq);
    qsizetype v = eq + 1;
    while (v < text.size() && IsBlank(text[v]))
        ++v;
    c.valueAt = int(v);
    return c;
}

bool SameName(const QByteArray& stored, const QString& wanted) {
    return QString::fromUtf8(stored).compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Where a key lives in a file, and where it would go.
struct Located {
    int keyLine = -1;       // the first entry of the key in a matching section
    int sectionLine = -1;   // the header of the first matching section
    int lastInSection = -1; // the last header or entry line of that section: a new key goes after it
};

Located Locate(const QList<Line>& lines, const QString& section, const QString& key) {
    Located at;
    bool inMatching = false;
    bool inFirstMatching = false;
    for (int i = 0; i < lines.size(); ++i) {
        const Classified c = Classify(lines[i].text);
        switch (c.kind) {
        case Kind::Section:
            inMatching = SameName(c.name, section);
            inFirstMatching = inMatching && at.sectionLine < 0;
            if (inFirstMatching) {
                at.sectionLine = i;
                at.lastInSection = i;
            }
            break;
        case Kind::Entry:
            if (inMatching && at.keyLine < 0 && SameName(c.name, key))
                at.keyLine = i;
            [[fallthrough]];
        case Kind::Other:
            if (inFirstMatching)
                at.lastInSection = i;
            break;
        case Kind::Blank:
        case Kind::Comment:
            break;
        }
    }
    return at;
}

bool FindValue(const QString& section, const QString& key, const QString& fileName, QString& value) {
    QByteArray bytes;
    if (!ReadFileBytes(ProfilePath(fileName), bytes))
        return false;
    const QList<Line> lines = SplitLines(bytes);
    const Located at = Locate(lines, section, key);
    if (at.keyLine < 0)
        return false;
    const QByteArray& text = lines[at.keyLine].text;
    value = QString::fromUtf8(TrimBlanks(text.mid(Classify(text).valueAt)));
    return true;
}

// Cuts to at most `max` UTF-16 units without leaving half of a surrogate pair behind.
QString Cut(const QString& text, int max) {
    if (max <= 0)
        return {};
    if (text.size() <= max)
        return text;
    qsizetype n = max;
    if (text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

bool ValidSection(const QString& section) {
    const QString s = section.trimmed();
    return !s.isEmpty() && !s.contains(u']') && !s.contains(u'\n') && !s.contains(u'\r');
}

bool ValidKey(const QString& key) {
    const QString k = key.trimmed();
    return !k.isEmpty() && !k.contains(u'=') && !k.contains(u'\n') && !k.contains(u'\r') && !k.startsWith(u'[') &&
           !k.startsWith(u';');
}

// A value is one line of the file: a line break inside it would start a new entry or section.
QByteArray ValueBytes(const QString& value) {
    QByteArray bytes = value.toUtf8();
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

QByteArray LineEndLike(const Line& neighbour) {
    return neighbour.end == "\r\n" ? QByteArray("\r\n") : "\n";
}

// The line end a last line without one gets: that of the nearest line above it that has one, so that a
// CR LF file stays CR LF; LF in a file of one line.
QByteArray LineEndAbove(const QList<Line>& lines, qsizetype index) {
    for (qsizetype i = index - 1; i >= 0; --i)
        if (!lines[i].end.isEmpty())
            return LineEndLike(lines[i]);
    return "\n";
}

// How long a temporary file of a write may stand before it counts as left behind: a write takes
// milliseconds, so one this old belongs to a program that was killed between writing and renaming.
constexpr int StaleTemporarySeconds = 10 * 60;

// Removes temporaries of `path` ("CNOTE.INI.AbCdEf", as QSaveFile names them) left by a killed write:
// only regular files of this user, under exactly that pattern, older than a write could take.
void SweepStaleTemporaries(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = target.fileName() + u'.';
    QDir dir(target.absolutePath());
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    const time_t now = time(nullptr);
    for (const QString& name : names) {
        const QStringView suffix = QStringView(name).mid(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            continue;
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid() ||
            now - st.st_mtime < StaleTemporarySeconds)
            continue;
        unlink(file.constData());
    }
}

bool Save(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    SweepStaleTemporaries(path);
    // QSaveFile writes a temporary file beside the target, flushes it to disk and renames it over the
    // old file: a crash leaves either the old or the new file, never half of one.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Reads the file for a rewrite. A missing file is an empty one; a file that exists but cannot be read
// must not be replaced by a file holding only the new key.
bool LoadForWrite(const QString& path, QList<Line>& lines) {
    QFileInfo info(path);
    if (!info.exists())
        return true;
    if (info.isDir())
        return false;
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    lines = SplitLines(bytes);
    return true;
}

} // namespace

QString ProfileDirectory() {
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    // Relative paths in XDG variables are to be ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("callnote/");
}

QString ProfilePath(const QString& fileName) {
    return ProfileDirectory() + fileName;
}

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString& out,
                            int size, const QString& fileName) {
    QString value;
    if (!FindValue(section, key, fileName, value))
        value = defaultValue;
    out = Cut(value, size - 1);
    return int(out.size());
}

int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& fileName) {
    QString value;
    if (!FindValue(section, key, fileName, value))
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    // Unsigned arithmetic wraps modulo 2^32, so a handle stored above 2^31 comes back with its 32 bits.
    std::uint32_t n = 0;
    while (i < value.size() && value[i] >= u'0' && value[i] <= u'9') {
        n = n * 10u + std::uint32_t(value[i].unicode() - u'0');
        ++i;
    }
    if (i == firstDigit)
        return defaultValue;
    if (negative)
        n = 0u - n;
    return static_cast<std::int32_t>(n);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName) {
    if (!ValidSection(section) || !ValidKey(key))
        return false;
    const QString path = ProfilePath(fileName);
    QList<Line> lines;
    if (!LoadForWrite(path, lines))
        return false;

    const Located at = Locate(lines, section, key);
    if (at.keyLine >= 0) {
        Line& line = lines[at.keyLine];
        // The line keeps its own spacing round the "=", except that a value beginning with a blank
        // (" 1") replaces the old blanks too: otherwise each rewrite would add one more.
        const Classified entry = Classify(line.text);
        const QByteArray bytes = ValueBytes(value);
        const bool ownBlanks = !bytes.isEmpty() && IsBlank(bytes[0]);
        line.text = line.text.left(ownBlanks ? entry.equalsAt + 1 : entry.valueAt) + bytes;
    } else {
        const QByteArray entry = key.trimmed().toUtf8() + '=' + ValueBytes(value);
        if (at.sectionLine >= 0) {
            Line& anchor = lines[at.lastInSection];
            if (anchor.end.isEmpty())
                anchor.end = LineEndAbove(lines, at.lastInSection);
            lines.insert(at.lastInSection + 1, Line{entry, LineEndLike(anchor)});
        } else {
            QByteArray end = "\n";
            if (!lines.isEmpty()) {
                Line& last = lines.last();
                if (last.end.isEmpty())
                    last.end = LineEndAbove(lines, lines.size() - 1);
                end = LineEndLike(last);
            }
            lines.append(Line{'[' + section.trimmed().toUtf8() + ']', end});
            lines.append(Line{entry, end});
        }
    }
    return Save(path, JoinLines(lines));
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& fileName) {
    const QString path = ProfilePath(fileName);
    QList<Line> lines;
    if (!LoadForWrite(path, lines))
        return false;
    bool removed = false;
    bool inMatching = false;
    for (int i = 0; i < lines.size();) {
        const Classified c = Classify(lines[i].text);
        if (c.kind == Kind::Section)
            inMatching = SameName(c.name, section);
        if (c.kind == Kind::Entry && inMatching && SameName(c.name, key)) {
            lines.removeAt(i);
            removed = true;
        } else {
            ++i;
        }
    }
    if (!removed)
        return true;
    return Save(path, JoinLines(lines));
}

} // namespace callnote::platform
