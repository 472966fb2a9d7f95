#pragma once

// Reports over the call history, in the History window: calls per day, per week, per caller and per
// recipient over a chosen period, each with how many were followed up, and the calls that rang per hour of
// the day and per day, with how many became phone messages; drawn as a bar chart and exported
// as a PNG picture or a CSV file.

#include "history/HistoryStore.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

class QChartView;

namespace callnote::windows {

class Reports : public QDialog {
    Q_OBJECT
public:
    Reports(callers::HistoryStore* store, QWidget* parent = nullptr);

    QComboBox* cbKind() const { return kind_; }
    QDateEdit* dtFrom() const { return from_; }
    QDateEdit* dtTo() const { return to_; }
    QChartView* Chart() const { return chart_; }
    const std::vector<callers::HistoryStore::ReportRow>& Rows() const { return rows_; }

    // Runs the report for the chosen kind and period and draws it.
    void Refresh();
    // False with a box when the file cannot be written.
    bool ExportPng(const QString& path);
    bool ExportCsv(const QString& path);

private:
    void Draw();

    callers::HistoryStore* store_;
    QComboBox* kind_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QChartView* chart_ = nullptr;
    std::vector<callers::HistoryStore::ReportRow> rows_;
};

// The CSV text of a report: a header line, then one line per row, fields quoted where needed, CR LF.
// `countsTitle` names the two counts' columns.
QByteArray ReportCsv(const QString& keyTitle, const std::vector<callers::HistoryStore::ReportRow>& rows,
                     const QString& countsTitle = QStringLiteral("Calls,Followed up"));

} // namespace callnote::windows
