#include "windows/HistoryRings.h"

#include "message/PhoneMessage.h"

#include <iterator>

namespace callnote::windows {

RingsModel::RingsModel(callers::RingHistory* store, QObject* parent) : QAbstractTableModel(parent), store_(store) {
    SetSearch({});
}

void RingsModel::SetSearch(const QString& search) {
    beginResetModel();
    search_ = search;
    rows_ = store_ ? store_->Page(search_, 0, PageSize) : std::vector<callers::RingRecord>{};
    more_ = rows_.size() == size_t(PageSize);
    endResetModel();
}

const callers::RingRecord* RingsModel::Record(int row) const {
    return row >= 0 && size_t(row) < rows_.size() ? &rows_[size_t(row)] : nullptr;
}

qint64 RingsModel::CountAll() const {
    return store_ ? store_->Count(search_) : 0;
}

int RingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int RingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant RingsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const callers::RingRecord* r = Record(index.row());
    if (!r)
        return {};
    switch (Column(index.column())) {
    case When:
        return message::FormDateTime(r->at);
    case Number:
        switch (r->kind) {
        case callers::RingNumberKind::Withheld:
            return tr("Withheld");
        case callers::RingNumberKind::OutOfArea:
            return tr("Out of area");
        case callers::RingNumberKind::Given:
            return r->number;
        }
        return r->number;
    case Caller:
        return r->caller;
    case Company:
        return r->company;
    case NameGiven:
        return r->name;
    case Heard:
        return r->source == callers::RingSource::Modem ? tr("Modem") : tr("Desktop");
    case Taken:
        return r->taken ? tr("Yes") : QString();
    case ColumnCount:
        break;
    }
    return {};
}

QVariant RingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList names = {tr("When"),       tr("Number"),   tr("Caller"),       tr("Company"),
                               tr("Name given"), tr("Heard by"), tr("Message taken")};
    return names.value(section);
}

bool RingsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void RingsModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || !store_)
        return;
    auto page = store_->Page(search_, qint64(rows_.size()), PageSize);
    more_ = page.size() == size_t(PageSize);
    if (page.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(rows_));
    endInsertRows();
}

} // namespace callnote::windows
