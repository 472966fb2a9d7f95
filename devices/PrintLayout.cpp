#include "devices/PrintLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace callnote::devices {
namespace {

constexpr int TwipsPerInch = 1440;
// Line widths are given in dots of a 300 dpi printer.
constexpr int LineDotsPerInch = 300;
constexpr int ThickLineDots = 5;
constexpr int ThinLineDots = 2;
// The thin rule stops this far short of the right edge of the printable width.
constexpr int RuleEndMarginTwips = 1400;

constexpr int RecipientColumn = 7;
constexpr int LabelColumn = 9;
constexpr int ValueColumn = 25;

// The printer's drawing surface as the layout uses it: a current point, text printed at tab columns
// with or without a line end, and lines relative to the current point. Coordinates are device units
// from the top left of the printable area.
class PrintSurface {
public:
    PrintSurface(QPagedPaintDevice& device, QPainter& painter, int dpi)
        : device_(device), painter_(painter), dpi_(dpi) {}

    void SetFont(int points, bool bold) {
        QFont font(PrintFontFamily);
        font.setPointSize(points);
        font.setBold(bold);
        painter_.setFont(font);
        metrics_ = QFontMetricsF(painter_.font(), &device_);
    }

    // Tab to column n: n - 1 average character widths from the left edge. A column already passed
    // on this line is reached on the next one.
    void MoveToColumn(int column) {
        const qreal target = (column - 1) * metrics_.averageCharWidth();
        if (x_ > target)
            EndLine();
        x_ = target;
    }

    void Print(const QString& text) {
        if (text.isEmpty())
            return;
        KeepOnPage();
        painter_.drawText(QPointF(x_, y_ + metrics_.ascent()), text);
        x_ += metrics_.horizontalAdvance(text);
    }

    void PrintAt(int column, const QString& text) {
        MoveToColumn(column);
        Print(text);
    }

    void EndLine() {
        x_ = 0;
        y_ += metrics_.lineSpacing();
    }

    // A horizontal line from the current point to `toX`, `dots` printer dots wide; the current point
    // moves to its end.
    void LineTo(qreal toX, int dots) {
        QPen pen(Qt::black);
        pen.setWidthF(qreal(dots) * dpi_ / LineDotsPerInch);
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x_, y_), QPointF(toX, y_));
        painter_.setPen(QPen(Qt::black));
        x_ = toX;
    }

    qreal X() const { return x_; }
    qreal PageWidth() const { return device_.width(); }
    qreal FromTwips(int twips) const { return qreal(twips) * dpi_ / TwipsPerInch; }

private:
    // A note longer than the page goes on to a further page instead of running off the paper.
    void KeepOnPage() {
        if (y_ > 0 && y_ + metrics_.height() > device_.height()) {
            device_.newPage();
            y_ = 0;
        }
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    int dpi_;
    QFontMetricsF metrics_{QFont()};
    qreal x_ = 0;
    qreal y_ = 0;
};

void PrintField(PrintSurface& s, const QString& label, const QString& value) {
    s.PrintAt(LabelColumn, label);
    s.PrintAt(ValueColumn, value);
    s.EndLine();
    s.EndLine();
}

} // namespace

bool PrintPhoneMessage(QPagedPaintDevice& device, int dotsPerInch, const message::PhoneMessage& msg,
                       const QStringList& noteLines) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PrintSurface s(device, painter, dotsPerInch);

    using message::Place;
    const auto& rows = message::SlipFields;
    s.SetFont(10, false);
    for (size_t r = 0; r < rows.size(); ++r) {
        const message::SlipField& row = rows[r];
        switch (row.print) {
        case Place::Heading: {
            s.SetFont(12, true);
            for (int i = 0; i < 4; ++i)
                s.EndLine();
            s.MoveToColumn(RecipientColumn);
            const qreal start = s.X();
            s.Print(msg[row.field]);
            const qreal end = s.X();
            s.EndLine();
            s.MoveToColumn(RecipientColumn);
            s.LineTo(s.X() + (end - start), ThickLineDots);
            // May run back over the thick line when the name reaches past the rule's end.
            s.LineTo(s.PageWidth() - s.FromTwips(RuleEndMarginTwips), ThinLineDots);
            s.EndLine();
            s.SetFont(10, false);
            break;
        }
        case Place::OwnLine: {
            // A field printed on this line after it (the time after the date) follows three blanks.
            QString value = msg[row.field];
            for (size_t next = r + 1; next < rows.size() && rows[next].print == Place::SameLine; ++next)
                value += QStringLiteral("   ") + msg[rows[next].field];
            PrintField(s, row.label, value);
            break;
        }
        case Place::Tail:
            s.PrintAt(LabelColumn, QStringLiteral("ACTION:"));
            // The follow-up boxes are the recipient's own notes and are not printed.
            for (int box = 0; box <= message::UrgentBox; ++box) {
                if (!msg.actions[box])
                    continue;
                s.PrintAt(ValueColumn, message::ActionName(box));
                s.EndLine();
            }
            s.EndLine();

            s.PrintAt(LabelColumn, row.label);
            // The note comes as the lines the note box displays.
            for (const QString& line : noteLines) {
                s.PrintAt(ValueColumn, line);
                s.EndLine();
            }
            break;
        case Place::SameLine: // printed with the row before
        case Place::Absent:
            break;
        }
    }
    return painter.end();
}

} // namespace callnote::devices
