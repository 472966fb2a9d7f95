#include "message/PhoneMessage.h"

#include "app/Settings.h"
#include "util/Text.h"

namespace callnote::message {
namespace {

const QString Tab = QStringLiteral("\t");
const QString TabTab = QStringLiteral("\t\t");

const std::array<QString, ActionBoxCount> Captions = {
    QStringLiteral("Te&lephoned"),     QStringLiteral("&Returned Call"), QStringLiteral("Ple&ase Call"),
    QStringLiteral("&Will Call Back"), QStringLiteral("&Stopped By"),    QStringLiteral("&Urgent"),
    QStringLiteral("Returned Call"),   QStringLiteral("Left Message"),   QStringLiteral("Try Again"),
    QStringLiteral("Forwarded")};

// Every kind of line break (CR LF, a lone CR, a lone LF) as `lineBreak`. One pass: QString::replace moves
// the rest of the text again for every thousand or so breaks, which a note of nothing but breaks makes
// quadratic.
QString WithLineBreaks(const QString& text, QStringView lineBreak) {
    QString out;
    out.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out += QStringView(text).mid(run, i - run);
        out += lineBreak;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        run = i + 1;
    }
    if (run == 0)
        return text;
    out += QStringView(text).mid(run);
    return out;
}

QString ToLf(const QString& text) {
    return WithLineBreaks(text, u"\n");
}

QString ToCrLf(const QString& text) {
    return WithLineBreaks(text, app::LineBreak);
}

// Where the labels of a text stand. A label counts only at the start of a line and before the note (the
// layout's last field, which runs to the end): a label inside another field's value ("OF:\t\tACME PHONE:
// 1-800-FAKE") or inside the note is part of that text. The first line that starts with a label is its line.
struct LabelledLines {
    std::array<qsizetype, FieldSlots> valueAt{}; // index = Field: first character after the label; -1: absent
    std::array<qsizetype, FieldSlots> lineEnd{}; // where that line's break stands; -1 when no break follows
    qsizetype actionAt = -1;                     // just after "ACTION:"
    qsizetype headEnd = 0;                       // where the note's line (or the text) begins
};

LabelledLines FindLabels(const QString& text) {
    static const QString ActionLabel = QStringLiteral("ACTION:");
    LabelledLines at;
    at.valueAt.fill(-1);
    at.lineEnd.fill(-1);
    at.headEnd = text.size();
    const QStringView all(text);
    for (qsizetype begin = 0; begin < text.size();) {
        const qsizetype end = text.indexOf(app::LineBreak, begin);
        const QStringView line = all.mid(begin, (end < 0 ? text.size() : end) - begin);
        for (const SlipField& row : SlipFields) {
            if (row.text == Place::Tail && line.startsWith(row.label)) {
                at.valueAt[row.field] = begin + row.label.size();
                at.headEnd = begin;
                return at;
            }
            if (row.text == Place::OwnLine && at.valueAt[row.field] < 0 && line.startsWith(row.label)) {
                at.valueAt[row.field] = begin + row.label.size();
                at.lineEnd[row.field] = end;
            }
        }
        if (at.actionAt < 0 && line.startsWith(ActionLabel))
            at.actionAt = begin + ActionLabel.size();
        if (end < 0)
            break;
        begin = end + app::LineBreak.size();
    }
    return at;
}

// The value on field `f`'s own line, leading tabs removed; empty when the label is missing, the break
// follows it directly, or no break follows at all.
QString LineValue(const QString& text, const LabelledLines& at, Field f) {
    const qsizetype p = at.valueAt[f];
    const qsizetype q = at.lineEnd[f];
    if (p < 0 || q <= p)
        return {};
    return util::StripLeading(text.mid(p, q - p), Tab);
}

// "HH:MM" (a seconds part is allowed) as a time; invalid when the text is anything else.
QTime ParseClock(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part.size() > 2)
            return {};
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return {};
        values[i] = part.toInt();
    }
    return QTime(values[0], values[1], values[2]);
}

} // namespace

QString ActionCaption(int index) {
    if (index < 0 || index >= ActionBoxCount)
        return {};
    return Captions[index];
}

QString ActionName(int index) {
    return util::WithoutAccessKey(ActionCaption(index));
}

QString BuildSubject(const PhoneMessage& msg) {
    QString subject = app::SubjectPrefix;
    if (msg.actions[UrgentBox])
        subject += QStringLiteral("! ");
    return subject + msg[CallerName] + app::FieldSeparator + msg[Phone];
}

QString BuildMessageText(const PhoneMessage& msg) {
    const QString& br = app::LineBreak;
    QString text = QStringLiteral("CALLNOTE") + br;
    for (const SlipField& row : SlipFields) {
        switch (row.text) {
        case Place::OwnLine:
            text += br + row.label + TabTab + msg[row.field];
            break;
        case Place::SameLine:
            text += Tab + msg[row.field];
            break;
        case Place::Tail:
            text += br + QStringLiteral("ACTION:");
            {
                QString codes;
                for (int i = 0; i < ActionBoxCount; ++i) {
                    if (!msg.actions[i])
                        continue;
                    text += TabTab + ActionName(i) + br;
                    codes += QChar(u'0' + i);
                }
                text += TabTab + u'[' + codes + u']' + br;
            }
            // The note box holds LF; the text always carries CR LF.
            text += row.label + Tab + ToCrLf(msg[row.field]);
            break;
        case Place::Heading:
        case Place::Absent:
            break;
        }
    }
    return text;
}

PhoneMessage ParseMessageText(const QString& received, const QString& sender) {
    // A text whose line ends were changed on the way (LF alone, CR alone) reads like the original.
    const QString text = ToCrLf(received);
    const LabelledLines at = FindLabels(text);
    PhoneMessage msg;

    for (size_t r = 0; r < SlipFields.size(); ++r) {
        const SlipField& row = SlipFields[r];
        if (row.text == Place::OwnLine) {
            const QString line = LineValue(text, at, row.field);
            // A field written on this line after it (the time on the DATE line) is read from here, never
            // through its own label: each takes the next tab-separated piece.
            int pieces = 1;
            while (r + size_t(pieces) < SlipFields.size() && SlipFields[r + size_t(pieces)].text == Place::SameLine)
                ++pieces;
            if (pieces == 1) {
                msg[row.field] = line;
                continue;
            }
            for (int p = 0; p < pieces; ++p)
                msg[SlipFields[r + size_t(p)].field] = util::GetToken(line, p + 1, Tab, 1, QString());
        } else if (row.text == Place::Tail) {
            if (at.valueAt[row.field] >= 0)
                msg[row.field] = ToLf(util::StripLeading(text.mid(at.valueAt[row.field]), Tab));
        }
    }

    msg.sender = sender;

    // The codes stand in brackets on the last line of the action block, before the note.
    if (at.actionAt >= 0) {
        const QStringView block = QStringView(text).mid(at.actionAt, at.headEnd - at.actionAt);
        const qsizetype open = block.indexOf(u'[');
        const qsizetype close = open < 0 ? -1 : block.indexOf(u']', open);
        if (close > open) {
            for (const QChar c : block.mid(open + 1, close - open - 1))
                if (c >= u'0' && c <= u'9')
                    msg.actions[c.unicode() - u'0'] = true;
        }
    }
    return msg;
}

ListEntry ParseListEntry(const QString& subject, const QString& dateReceived) {
    ListEntry entry;
    QString reduced = subject;
    if (reduced.contains(app::SubjectPrefix))
        reduced = reduced.mid(app::SubjectPrefix.size());
    if (reduced.startsWith(u'!')) {
        reduced = reduced.mid(2);
        entry.urgent = true;
    }
    entry.caller = util::GetToken(reduced, 1, app::FieldSeparator, 1, QString());
    entry.phone = util::GetToken(reduced, 2, app::FieldSeparator, 1, QString());

    const qsizetype blank = dateReceived.indexOf(u' ');
    const QString datePart = blank < 0 ? dateReceived : dateReceived.left(blank);
    const QString timePart = blank < 0 ? QString() : dateReceived.mid(blank + 1);
    const QString year = datePart.mid(2, 2);
    const QString month = util::GetToken(datePart, 2, QStringLiteral("/"), 1, QString());
    const QString day = util::GetToken(datePart, 3, QStringLiteral("/"), 1, QString());
    const QTime time = ParseClock(timePart);
    // A receive time in some other form is shown as it came.
    const QString shownTime = time.isValid() ? FormatClockTime(time, true) : timePart;
    entry.received = month + u'/' + day + u'/' + year + QStringLiteral("     ") + shownTime;
    return entry;
}

ForwardedNotes ForwardNote(const QString& originalTo, const QString& resolvedRecipients, const QString& note) {
    return ForwardedNotes{QStringLiteral("FORWARDED FROM ") + originalTo.toUpper() + QStringLiteral(".  ") + note,
                          QStringLiteral("FORWARDED TO ") + resolvedRecipients.toUpper() + QStringLiteral(".  ") +
                              note};
}

QString FormatClockTime(const QTime& time, bool oneLetter) {
    if (!time.isValid())
        return {};
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const bool pm = time.hour() >= 12;
    QString suffix = pm ? QStringLiteral("P") : QStringLiteral("A");
    if (!oneLetter)
        suffix += u'M';
    return QString::number(hour) + u':' + QStringLiteral("%1").arg(time.minute(), 2, 10, QChar(u'0')) + u' ' + suffix;
}

} // namespace callnote::message
