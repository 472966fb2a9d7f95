#pragma once

// The History window (Options › History...): every call in the history, newest first, a search over its
// fields, sorting by any column, and a row opened read-only on a form like the main window's.
//
// The list never loads the whole history: the model reads the first page of the query, and the next page
// each time the view is scrolled to the end of what it has.

#include "history/HistoryStore.h"
#include "windows/PagedModel.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace callnote::windows {

class HistoryModel : public PagedModel<callers::HistoryStore, callers::HistoryQuery, callers::HistoryRecord> {
    Q_OBJECT
public:
    explicit HistoryModel(callers::HistoryStore* store, QObject* parent = nullptr);

    void SetQuery(const callers::HistoryQuery& query);
    const callers::HistoryQuery& Query() const { return query_; }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order) override;
};

// One call from the history on a read-only form.
class HistoryMessageView : public QDialog {
    Q_OBJECT
public:
    HistoryMessageView(const callers::HistoryRecord& record, QWidget* parent = nullptr);
};

class RingsModel;

class History : public QDialog {
    Q_OBJECT
public:
    // `caller` non-empty: only that caller's calls ("Calls from this caller").
    // `store` null: the desk's own history.
    explicit History(QWidget* parent = nullptr, const QString& caller = {}, callers::HistoryStore* store = nullptr);

    QLineEdit* tbSearch() const { return search_; }
    QTableView* lvCalls() const { return table_; }
    HistoryModel* Model() const { return model_; }
    QLabel* laCount() const { return count_; }
    // The calls that rang, on a page of their own beside the phone messages.
    QTabWidget* tabPages() const { return pages_; }
    QTableView* lvRings() const { return ringsTable_; }
    RingsModel* Rings() const { return rings_; }
    // Opens the current row on the read-only form (non-modal); the form it made.
    HistoryMessageView* OpenCurrent();
    void ShowReports();
    // Brings the current row's deleted message back to the pending list (enabled for such a row only).
    void RestoreCurrent();
    QPushButton* cbRestore() const { return restore_; }

private:
    void UpdateRestore();
    void Search();
    void UpdateCount();
    void CountAll();

    callers::HistoryStore* store_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* table_ = nullptr;
    HistoryModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* reports_ = nullptr;
    QPushButton* restore_ = nullptr;
    QTimer* countLater_ = nullptr;
    QString caller_;
    QTabWidget* pages_ = nullptr;
    QTableView* ringsTable_ = nullptr;
    RingsModel* rings_ = nullptr;
};

// Shows the History window for the desk's history, over `parent`; nothing when the history cannot be used
// (its box has said why). One window at a time: a second call brings it up with the new filter.
History* ShowHistory(QWidget* parent, const QString& caller = {});

} // namespace callnote::windows
