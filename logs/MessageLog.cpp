#include "logs/MessageLog.h"

#include "app/Settings.h"
#include "util/Prompt.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace callnote::logs {
namespace {

// What may follow a leading "+" or "-" for a field to stay plain phone-number text ("+1 555 0100").
bool IsPhoneNumberText(QStringView rest) {
    for (QChar c : rest) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u' ' && c != u'(' && c != u')' && c != u'-' && c != u'.' &&
            c != u'/')
            return false;
    }
    return true;
}

// Spreadsheets run a field that starts with "=", "@", "+" or "-" as a formula, and the received log holds
// text that whoever sent the message chose. A leading single quote makes such a field plain text.
QString GuardFormula(const QString& field) {
    if (field.isEmpty())
        return field;
    const QChar first = field.front();
    bool guard = first == u'=' || first == u'@';
    if (first == u'+' || first == u'-')
        guard = !IsPhoneNumberText(QStringView(field).mid(1));
    return guard ? u'\'' + field : field;
}

// A CR LF pair, a CR or an LF standing alone, and the Unicode line and paragraph separators: each is one
// line break, and a log line must never span two lines of the file. One pass: a note of nothing
// but line breaks stays as quick as any other.
QString BlankLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029)) {
            out += u' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// True for an empty file, one that cannot be read, or one whose last byte ends a line. A file whose last
// line was cut off (a crash of some other program, a power cut) would have the next line glued onto it.
bool EndsInLineBreak(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return true;
    char last = '\n';
    return !file.getChar(&last) || last == '\n';
}

} // namespace

QString BuildLogLine(const message::PhoneMessage& msg) {
    QStringList fields;
    for (int f = message::FirstField; f < message::FieldSlots; ++f) {
        if (!message::FieldRow(message::Field(f)).logged)
            continue;
        QString field = msg.fields[f];
        field.replace(u',', u'-');
        fields << GuardFormula(BlankLineBreaks(field));
    }
    QString actions;
    for (int i = 0; i < message::ActionBoxCount; ++i) {
        if (msg.actions[i])
            actions += message::ActionName(i) + u' ';
    }
    fields << GuardFormula(actions);
    return fields.join(u',');
}

bool WriteMessageLog(const QString& path, const message::PhoneMessage& msg) {
    QByteArray line = (BuildLogLine(msg) + app::LineBreak).toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        util::MsgBox(QCoreApplication::translate("Logs", "Error Opening Message Log File.  Message Not Logged.") +
                     app::LineBreak + file.errorString());
        return false;
    }
    const int fd = file.handle();
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !EndsInLineBreak(path))
        line.prepend(app::LineBreak.toUtf8());

    // The line goes out in one write(); a disk that fills up half-way leaves part of it, which is cut off
    // again so that the file holds the whole line or none of it.
    qsizetype done = 0;
    int error = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    if (error != 0) {
        // Only our own bytes are cut: when another copy appended behind them, the file is left as it is.
        const off_t end = lseek(fd, 0, SEEK_CUR);
        if (done > 0 && end >= off_t(done) && fstat(fd, &st) == 0 && st.st_size == end)
            (void)!ftruncate(fd, end - off_t(done));
        util::MsgBox(
            QCoreApplication::translate("Logs", "Error Writing Message to Message Log File.  Message Not Logged.") +
            app::LineBreak + qt_error_string(error));
    }
    file.close();
    return error == 0;
}

bool LogSwitchOn(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto m = number.match(value);
    return m.hasMatch() && m.captured(0).trimmed().toDouble() != 0.0;
}

void LogSentMessage(const message::PhoneMessage& sent) {
    const auto& s = app::CurrentSettings();
    if (LogSwitchOn(s.LogEnabled))
        WriteMessageLog(s.LogFile, sent);
}

void LogDeletedMessage(const message::PhoneMessage& deleted) {
    const auto& s = app::CurrentSettings();
    if (LogSwitchOn(s.RcvdLogEnabled))
        WriteMessageLog(s.RcvdLogFile, deleted);
}

} // namespace callnote::logs
