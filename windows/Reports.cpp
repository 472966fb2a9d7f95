/*
 * Shows a dialog that counts calls or rings over a period, charts them and exports them. A change
 * to the report kind or either date runs Refresh, which fetches fresh rows from the call history
 * or, for the ring reports, from the desk's ring history, and then has Draw build a new chart. The
 * rows kept in rows_ are the shared state: the chart and the CSV export both read them, while the
 * picture export copies the chart view as it stands on screen. The report kind is the position in
 * the combo box, so the item order there, the CSV column titles and the ring constants have to
 * stay in step.
 */
#include "windows/Reports.h"

#include "history/RingHistory.h"
#include "message/PhoneMessage.h"
#include "util/Prompt.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>

namespace callnote::windows {
namespace {

using Kind = callers::HistoryStore::ReportKind;

// More bars than this do not read as a chart; the CSV file still has every row.
constexpr int MostBars = 60;

// The kinds after the phone messages' four count the calls that rang.
constexpr int RingsPerHour = 4;
constexpr int RingsPerDay = 5;

bool IsRingReport(int kind) {
    return kind >= RingsPerHour;
}

// Works on its own copy of the text, first guarding against formulas and then quoting, so an added
// apostrophe ends up inside the quotes. For example, =1+1 becomes '=1+1, and a,"b" becomes
// "a,""b""".
QString CsvField(QString text) {
    // A leading formula character would run in a spreadsheet: the field is made plain text.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(u'\'');
    // Only a comma, a quote or a line break can upset the column or row structure, so other fields
    // go out bare. Inner quotes are doubled before the outer pair is put on; the other way round
    // would double the outer ones too.
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

// A row with key a,b and counts 3 and 1 comes out as "a,b",3,1. With no rows the result is the
// header line alone.
QByteArray ReportCsv(const QString& keyTitle, const std::vector<callers::HistoryStore::ReportRow>& rows,
                     const QString& countsTitle) {
    // countsTitle already holds two column names with a comma between them. Passing it through
    // CsvField would quote it into a single column.
    QString out = CsvField(keyTitle) + u',' + countsTitle + QStringLiteral("\r\n");
    for (const auto& r : rows)
        out += CsvField(r.key) + u',' + QString::number(r.calls) + u',' + QString::number(r.followedUp) +
               QStringLiteral("\r\n");
    return out.toUtf8();
}

// The signals are connected only after the controls have their first values and the chart view
// exists, because Refresh reads all of them. Nothing has triggered a report by then, so the
// constructor ends with a Refresh of its own.
Reports::Reports(callers::HistoryStore* store, QWidget* parent) : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("Reports"));
    setWindowTitle(tr("Call Reports"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cbKind"));
    // The first four positions are cast straight to the history store's ReportKind and the last
    // two are RingsPerHour and RingsPerDay. A new or moved item needs the constants, the titles in
    // ExportCsv and the day test in Draw changed with it.
    kind_->addItems({tr("Calls per day"), tr("Calls per week"), tr("Calls per caller"), tr("Calls per recipient"),
                     tr("Rings per hour"), tr("Rings per day")});
    from_ = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    from_->setObjectName(QStringLiteral("dtFrom"));
    to_ = new QDateEdit(QDate::currentDate(), this);
    to_->setObjectName(QStringLiteral("dtTo"));
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    }
    auto* kindLabel = new QLabel(tr("&Report:"), this);
    kindLabel->setBuddy(kind_);
    auto* fromLabel = new QLabel(tr("&From:"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(tr("&To:"), this);
    toLabel->setBuddy(to_);
    top->addWidget(kindLabel);
    top->addWidget(kind_);
    top->addWidget(fromLabel);
    top->addWidget(from_);
    top->addWidget(toLabel);
    top->addWidget(to_);
    top->addStretch();
    layout->addLayout(top);

    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(560, 320);
    layout->addWidget(chart_, 1);

    auto* buttons = new QHBoxLayout;
    auto* png = new QPushButton(tr("Export &Picture..."), this);
    png->setObjectName(QStringLiteral("cbExportPng"));
    auto* csv = new QPushButton(tr("Export &CSV..."), this);
    csv->setObjectName(QStringLiteral("cbExportCsv"));
    auto* close = new QPushButton(tr("Close"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a date field
    // would then press one of them.
    for (QPushButton* b : {png, csv, close})
        b->setAutoDefault(false);
    kind_->setAccessibleDescription(tr("What the chart counts"));
    from_->setAccessibleDescription(tr("The first day counted"));
    to_->setAccessibleDescription(tr("The last day counted"));
    chart_->setAccessibleName(tr("Chart"));
    chart_->setAccessibleDescription(tr("The calls and follow-ups counted"));
    // The view's drawing area takes the focus in its stead and is what a screen reader meets.
    chart_->viewport()->setAccessibleName(chart_->accessibleName());
    chart_->viewport()->setAccessibleDescription(chart_->accessibleDescription());
    png->setAccessibleDescription(tr("Saves the chart as a picture"));
    csv->setAccessibleDescription(tr("Saves the figures as a spreadsheet file"));
    close->setAccessibleDescription(tr("Closes the reports"));
    buttons->addWidget(png);
    buttons->addWidget(csv);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(kind_, &QComboBox::currentIndexChanged, this, &Reports::Refresh);
    connect(from_, &QDateEdit::dateChanged, this, &Reports::Refresh);
    connect(to_, &QDateEdit::dateChanged, this, &Reports::Refresh);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(png, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Export Picture"), QStringLiteral("calls.png"),
                                         tr("PNG pictures (*.png)"), nullptr, QFileDialog::DontUseNativeDialog);
        // The path is empty when the user cancels the file dialog; the CSV button's handler tests
        // for the same.
        if (!path.isEmpty())
            ExportPng(path);
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Export CSV"), QStringLiteral("calls.csv"), tr("CSV files (*.csv)"),
                                         nullptr, QFileDialog::DontUseNativeDialog);
        if (!path.isEmpty())
            ExportCsv(path);
    });
    Refresh();
}

// The rows are cleared first, so when the ring history or the store is null the chart comes out
// empty instead of keeping the previous report's bars.
void Reports::Refresh() {
    rows_.clear();
    const int kind = kind_->currentIndex();
    if (IsRingReport(kind)) {
        if (auto* rings = callers::DeskRings())
            rows_ = rings->Report(kind == RingsPerHour ? callers::RingHistory::ReportKind::PerHour
                                                       : callers::RingHistory::ReportKind::PerDay,
                                  from_->date(), to_->date());
    } else if (store_) {
        // Only positions 0 to 3 are meant to reach this cast; the ring kinds were taken out above.
        rows_ = store_->Report(Kind(kind), from_->date(), to_->date());
    }
    Draw();
}

// Builds a whole new chart from rows_ each time instead of altering the one on display.
void Reports::Draw() {
    auto* chart = new QChart;
    chart->setTitle(kind_->currentText());
    const bool rings = IsRingReport(kind_->currentIndex());
    auto* calls = new QBarSet(rings ? tr("Rings") : tr("Calls"));
    auto* followed = new QBarSet(rings ? tr("Messages taken") : tr("Followed up"));
    QStringList keys;
    int most = 0;
    // The highest count is taken over the drawn rows only, so a taller row beyond the limit does
    // not squash the visible bars.
    for (size_t i = 0; i < rows_.size() && i < size_t(MostBars); ++i) {
        *calls << rows_[i].calls;
        *followed << rows_[i].followedUp;
        const QString& key = rows_[i].key;
        // Days as the form writes dates; the CSV file keeps the sortable ISO form.
        const bool days = kind_->currentIndex() == 0 || kind_->currentIndex() == RingsPerDay;
        // The empty key is tested first, as it would not parse as a date.
        keys << (key.isEmpty() ? tr("(none)") : days ? message::FormDate(QDate::fromString(key, Qt::ISODate)) : key);
        most = std::max(most, rows_[i].calls);
    }
    auto* series = new QBarSeries;
    series->append(calls);
    series->append(followed);
    // The series and each axis must belong to the chart before attachAxis can join them, and from
    // then on the chart owns them.
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(keys);
    // Up to six labels are written level; from seven on they are slanted so that they do not run
    // into each other.
    x->setLabelsAngle(keys.size() > 6 ? -45 : 0);
    x->setTruncateLabels(false);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // With no calls the range is still 0 to 1, since an axis from 0 to 0 has no height.
    y->setRange(0, std::max(1, most));
    // One tick more than there are steps, with five steps at most: a highest count of 3 gives four
    // ticks at 0, 1, 2 and 3, and a count of 0 gives two.
    y->setTickCount(std::min(std::max(1, most), 5) + 1);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands ownership of the former chart back to the caller, so it is fetched beforehand
    // and deleted once the view has let go of it.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
}

bool Reports::ExportPng(const QString& path) {
    // Grabs the widget itself, so the picture has the size the chart has on screen. The format is
    // PNG whatever the file name ends in.
    const QPixmap picture = chart_->grab();
    if (picture.save(path, "PNG"))
        return true;
    util::MsgBox(tr("The picture could not be written to %1.").arg(path), util::Buttons::Ok, util::Icon::Exclamation,
                 tr("Export Picture"), 1, this);
    return false;
}

bool Reports::ExportCsv(const QString& path) {
    // Looked up by combo box position, so the order is that of the items in kind_.
    static const QStringList titles = {tr("Day"), tr("Week"), tr("Caller"), tr("Recipient"), tr("Hour"), tr("Day")};
    const QString counts = IsRingReport(kind_->currentIndex()) ? QStringLiteral("Rings,Messages taken")
                                                               : QStringLiteral("Calls,Followed up");
    // QSaveFile writes to a temporary file and puts it in place only on commit. If a step fails, a
    // file already at that path keeps its old contents.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(ReportCsv(titles.value(kind_->currentIndex()), rows_, counts)) >= 0 && file.commit())
        return true;
    util::MsgBox(tr("The CSV file could not be written to %1: %2").arg(path, file.errorString()), util::Buttons::Ok,
                 util::Icon::Exclamation, tr("Export CSV"), 1, this);
    return false;
}

} // namespace callnote::windows
