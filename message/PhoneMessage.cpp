#include "message/PhoneMessage.h"

#include "app/Settings.h"
#include "util/Text.h"

#include <QLocale>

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
QTime ParseClock(QStringView text) {
    text = text.trimmed();
    int values[3] = {0, 0, 0};
    int part = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u':') {
            if (digits == 0 || ++part > 2)
                return {};
            digits = 0;
        } else if (c >= u'0' && c <= u'9' && digits < 2) {
            values[part] = values[part] * 10 + (c.unicode() - u'0');
            ++digits;
        } else {
            return {};
        }
    }
    if (part == 0 || digits == 0)
        return {};
    return QTime(values[0], values[1], values[2]);
}

// GetToken(text, n, delimiter, 1, "") for a one-character delimiter, without copying: the list shows
// thousands of rows, each cut from its subject and receive time.
QStringView TokenOf(QStringView text, int n, QChar delimiter) {
    if (text.isEmpty())
        return {};
    // 1-based positions, as GetToken counts them.
    qsizetype p = 1;
    qsizetype q = 1;
    for (int i = 1; i <= n; ++i) {
        q = p;
        const qsizetype found = text.indexOf(delimiter, q);
        if (found < 0) {
            if (i < n)
                return {};
            p = text.size() + 1;
            break;
        }
        p = found + 1;
    }
    const qsizetype begin = q > 1 ? q + 1 : q;
    if (p <= begin)
        return {};
    return text.mid(begin - 1, p - begin);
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
    QStringView reduced = subject;
    if (reduced.contains(app::SubjectPrefix))
        reduced = reduced.mid(app::SubjectPrefix.size());
    if (reduced.startsWith(u'!')) {
        reduced = reduced.mid(2);
        entry.urgent = true;
    }
    const QChar separator = app::FieldSeparator.at(0);
    entry.caller = TokenOf(reduced, 1, separator).toString();
    entry.phone = TokenOf(reduced, 2, separator).toString();

    const QStringView date = dateReceived;
    const qsizetype blank = date.indexOf(u' ');
    const QStringView datePart = blank < 0 ? date : date.left(blank);
    const QStringView timePart = blank < 0 ? QStringView() : date.mid(blank + 1);
    const QStringView year = datePart.mid(2, 2);
    const QStringView month = TokenOf(datePart, 2, u'/');
    const QStringView day = TokenOf(datePart, 3, u'/');
    const QTime time = ParseClock(timePart);
    // A receive time in some other form is shown as it came.
    const QString shownTime = time.isValid() ? FormatClockTime(time, true) : timePart.toString();
    QString& received = entry.received;
    received.reserve(month.size() + day.size() + year.size() + shownTime.size() + 7);
    received.append(month).append(u'/').append(day).append(u'/').append(year).append(QLatin1String("     "));
    received.append(shownTime);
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
    const int minute = time.minute();
    char text[9];
    int n = 0;
    if (hour >= 10)
        text[n++] = char('0' + hour / 10);
    text[n++] = char('0' + hour % 10);
    text[n++] = ':';
    text[n++] = char('0' + minute / 10);
    text[n++] = char('0' + minute % 10);
    text[n++] = ' ';
    text[n++] = pm ? 'P' : 'A';
    if (!oneLetter)
        text[n++] = 'M';
    return QString::fromLatin1(text, n);
}

QString FormDate(const QDate& date) {
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

QString FormDateTime(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    return FormDate(moment.date()) + u' ' + FormatClockTime(moment.time());
}

} // namespace callnote::message
