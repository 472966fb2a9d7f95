/*
 * Supplies the table of calls that rang, with the search text as its whole query. A new search
 * starts the list over, and each cell is worked out from its record when the view asks for it.
 */
#include "windows/HistoryRings.h"

#include "message/PhoneMessage.h"

namespace callnote::windows {

RingsModel::RingsModel(callers::RingHistory* store, QObject* parent) : PagedModel(store, parent) {
    SetSearch({});
}

void RingsModel::SetSearch(const QString& search) {
    Reset(search);
}

qint64 RingsModel::CountAll() const {
    // Asks the store for all matches, not just the rows read so far; without a store the answer is
    // 0.
    return store_ ? store_->Count(query_) : 0;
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
        // A withheld or out-of-area call shows the reason in place of a number.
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
        // Any source other than the modem reads "Desktop".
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
    // Must keep the order of the Column enum, since the section number picks the heading.
    const QStringList names = {tr("When"),       tr("Number"),   tr("Caller"),       tr("Company"),
                               tr("Name given"), tr("Heard by"), tr("Message taken")};
    return names.value(section);
}

} // namespace callnote::windows
