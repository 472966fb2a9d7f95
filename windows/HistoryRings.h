#pragma once

// The calls that rang, on their own page of the History window: newest first, searched with the same
// words as the phone messages, read a page at a time.

#include "history/RingHistory.h"

#include <QAbstractTableModel>

namespace callnote::windows {

class RingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 200;
    enum Column { When, Number, Caller, Company, NameGiven, Heard, Taken, ColumnCount };

    explicit RingsModel(callers::RingHistory* store, QObject* parent = nullptr);

    void SetSearch(const QString& search);
    const callers::RingRecord* Record(int row) const;
    bool Complete() const { return !more_; }
    qint64 CountAll() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    callers::RingHistory* store_;
    QString search_;
    std::vector<callers::RingRecord> rows_;
    bool more_ = false;
};

} // namespace callnote::windows
