/*
 * Finds one entry in the mail client's settings file and reads or changes the launch flag inside
 * it. The file is handled as raw bytes: FindEntryValue returns the position of the value, so a
 * change can be put back in the same place without rebuilding other lines. Reading and writing
 * share that search and the flag lookup in the launcher code, and so agree on which entry counts.
 */
#include "launch/LaunchOnOpen.h"

#include "app/Settings.h"
#include "platform/Profile.h"
#include "platform/launcher/MailClientEntry.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <optional>

namespace callnote::launch {
namespace {

namespace launcher = platform::launcher;

// A byte range within the file, not a copy; it holds only while the bytes before and inside it are
// unchanged.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Text of blanks alone gives a length of 0, never a negative one.
Span Trimmed(const QByteArray& bytes, qsizetype start, qsizetype end) {
    while (start < end && IsBlank(bytes[start]))
        ++start;
    while (end > start && IsBlank(bytes[end - 1]))
        --end;
    return {start, end - start};
}

bool SameName(const QByteArray& bytes, Span span, const QString& name) {
    return QString::fromUtf8(bytes.constData() + span.start, span.length).compare(name, Qt::CaseInsensitive) == 0;
}

// Where the value of the class's entry lies in the file: the first key of that name in a section of that
// name. Lines may end in CR LF or LF.
std::optional<Span> FindEntryValue(const QByteArray& file) {
    bool inSection = false;
    qsizetype lineStart = 0;
    while (lineStart < file.size()) {
        qsizetype lineEnd = file.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = file.size();
        // The CR of a CR LF ending is left out here so that it cannot become part of the value.
        qsizetype contentEnd = lineEnd;
        if (contentEnd > lineStart && file[contentEnd - 1] == '\r')
            --contentEnd;
        const Span line = Trimmed(file, lineStart, contentEnd);
        if (line.length > 0 && file[line.start] == '[') {
            // The search runs on through the whole file, so a bracket found beyond this line is
            // ignored and the name then reaches to the line's end.
            qsizetype close = file.indexOf(']', line.start);
            if (close < 0 || close >= line.start + line.length)
                close = line.start + line.length;
            // Each header decides anew, so a section of another name ends the search for keys
            // until a matching one follows.
            inSection = SameName(file, Trimmed(file, line.start + 1, close), launcher::CustomMessagesSection);
        } else if (inSection) {
            // As with the bracket, an equals sign on a later line does not count. For a matching
            // key followed by "= a;b " the result covers just "a;b".
            const qsizetype eq = file.indexOf('=', line.start);
            if (eq >= 0 && eq < line.start + line.length &&
                SameName(file, Trimmed(file, line.start, eq), app::MessageClass))
                return Trimmed(file, eq + 1, line.start + line.length);
        }
        // After a last line without a line feed this passes the end of the file and stops the
        // loop.
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

// A file that cannot be opened gives empty bytes, in which FindEntryValue finds nothing, so
// callers need no separate check.
QByteArray ReadWholeFile(const QString& path, QString* error = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return f.readAll();
}

void ReportWriteFailure(const QString& reason) {
    util::MsgBox(QCoreApplication::translate(
                     "Launch", "The option to launch Callnote when phone messages are opened in Mail could not be "
                               "changed.") +
                 app::LineBreak + reason);
}

} // namespace

LaunchOnOpenOption LaunchOnOpenInValue(const QByteArray& value) {
    const auto on = launcher::LaunchOnOpenOf(value);
    if (!on)
        return {};
    return {true, *on};
}

bool SetLaunchOnOpenInValue(QByteArray& value, bool on) {
    const auto flag = launcher::LaunchOnOpenFlagIn(value);
    if (!flag)
        return false;
    value.replace(flag->start, flag->length, on ? "1" : "0");
    return true;
}

QString MailClientSettingsPath() {
    return platform::ProfilePath(launcher::MailClientFile);
}

LaunchOnOpenOption ReadLaunchOnOpen() {
    const QByteArray file = ReadWholeFile(MailClientSettingsPath());
    const auto value = FindEntryValue(file);
    if (!value)
        return {};
    return LaunchOnOpenInValue(file.mid(value->start, value->length));
}

// The file is read again here rather than reused from ReadLaunchOnOpen, so changes made to it in
// between are kept.
bool WriteLaunchOnOpen(bool on) {
    const QString path = MailClientSettingsPath();
    QString error;
    QByteArray file = ReadWholeFile(path, &error);
    const auto value = FindEntryValue(file);
    QByteArray entry = value ? file.mid(value->start, value->length) : QByteArray();
    // The flag is set in a copy of the value, so nothing has been altered if this step fails.
    if (!value || !SetLaunchOnOpenInValue(entry, on)) {
        // An error text means the file could not be opened; without one, the entry itself is at
        // fault.
        ReportWriteFailure(error.isEmpty() ? QStringLiteral("The entry for phone messages in ") +
                                                 launcher::MailClientFile + QStringLiteral(" is missing or too short.")
                                           : error);
        return false;
    }
    // The position is still valid because `file` has not changed since the search.
    file.replace(value->start, value->length, entry);

    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // or short write leaves the old settings in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
        ReportWriteFailure(out.errorString());
        return false;
    }
    util::MsgBox(QCoreApplication::translate(
        "Launch", "You have changed the option to launch Callnote when phone messages are opened in "
                  "Mail.  If Mail is currently running, this change will not take effect until Mail "
                  "is re-started."));
    return true;
}

} // namespace callnote::launch
