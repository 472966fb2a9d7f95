#pragma once

// The calls that rang, on their own page of the History window: newest first, searched with the same
// words as the phone messages, read a page at a time.

#include "history/RingHistory.h"
#include "windows/PagedModel.h"

namespace callnote::windows {

class RingsModel : public PagedModel<callers::RingHistory, QString, callers::RingRecord> {
    Q_OBJECT
public:
    enum Column { When, Number, Caller, Company, NameGiven, Heard, Taken, ColumnCount };

    explicit RingsModel(callers::RingHistory* store, QObject* parent = nullptr);

    void SetSearch(const QString& search);
    qint64 CountAll() const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

} // namespace callnote::windows
