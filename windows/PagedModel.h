#pragma once

// A table model that never holds a whole store: it reads the first page of its query, and the next page
// each time the view is scrolled to the end of what it has. `Store` gives `Page(query, offset, count)`.

#include <QAbstractTableModel>
#include <iterator>
#include <vector>

namespace callnote::windows {

template <typename Store, typename Query, typename Row> class PagedModel : public QAbstractTableModel {
public:
    static constexpr int PageSize = 200;

    const Row* Record(int row) const { return row >= 0 && size_t(row) < rows_.size() ? &rows_[size_t(row)] : nullptr; }
    // True once every row of the query has been read.
    bool Complete() const { return !more_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && more_; }
    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid() || !more_ || !store_)
            return;
        auto page = store_->Page(query_, qint64(rows_.size()), PageSize);
        more_ = page.size() == size_t(PageSize);
        if (page.empty())
            return;
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
        std::move(page.begin(), page.end(), std::back_inserter(rows_));
        endInsertRows();
    }

protected:
    PagedModel(Store* store, QObject* parent) : QAbstractTableModel(parent), store_(store) {}

    // Reads the first page of `query`, in place of every row read so far.
    void Reset(const Query& query) {
        beginResetModel();
        query_ = query;
        rows_ = store_ ? store_->Page(query_, 0, PageSize) : std::vector<Row>{};
        more_ = rows_.size() == size_t(PageSize);
        endResetModel();
    }

    Store* store_;
    Query query_{};
    std::vector<Row> rows_;
    bool more_ = false;
};

} // namespace callnote::windows
