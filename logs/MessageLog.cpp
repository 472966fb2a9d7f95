#include "logs/MessageLog.h"

#include "app/Settings.h"
#include "util/Prompt.h"

#include <QFile>
#include <QRegularExpression>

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
// line break, and a log line must never span two lines of the file.
QString BlankLineBreaks(QString text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    return text.replace(breaks, QStringLiteral(" "));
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
    const QByteArray line = (BuildLogLine(msg) + app::LineBreak).toUtf8();
    // Unbuffered, so that a full disk shows in the write itself and the line goes out in one piece.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        util::MsgBox(QStringLiteral("Error Opening Message Log File.  Message Not Logged.") + app::LineBreak +
                     file.errorString());
        return false;
    }
    const bool written = file.write(line) == line.size();
    if (!written) {
        util::MsgBox(QStringLiteral("Error Writing Message to Message Log File.  Message Not Logged.") +
                     app::LineBreak + file.errorString());
    }
    file.close();
    return written;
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
