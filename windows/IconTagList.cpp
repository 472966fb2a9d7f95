#include "windows/IconTagList.h"

#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>

namespace callnote::windows {

PendingRow PendingRow::FromEntry(const QString& id, const message::ListEntry& entry, bool unread) {
    return PendingRow{id, unread, entry.urgent, entry.caller, entry.phone, entry.received};
}

QString PendingRow::MarksText() const {
    QString marks = unread ? QObject::tr("unread") : QObject::tr("read");
    if (urgent)
        marks += QStringLiteral(", ") + QObject::tr("urgent");
    return marks;
}

// Empty fields are left out, so no bare commas are spoken: an unread urgent row without a phone
// gives the marks, the caller and the received text.
QString PendingRow::SpokenText() const {
    QStringList parts{MarksText()};
    for (const QString& text : {caller, phone, received}) {
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

QVariant PendingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    switch (section) {
    case TagColumn:
        return tr("Marks");
    case CallerColumn:
        return tr("Caller");
    case PhoneColumn:
        return tr("Phone");
    case ReceivedColumn:
        return tr("Received");
    default:
        return {};
    }
}

int PendingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int PendingListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PendingListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const PendingRow& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case CallerColumn:
            return row.caller;
        case PhoneColumn:
            return row.phone;
        case ReceivedColumn:
            return row.received;
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // The marks are pictures: a screen reader hears them as words.
        return index.column() == TagColumn ? row.MarksText() : data(index, Qt::DisplayRole);
    case Qt::AccessibleDescriptionRole:
        return row.SpokenText();
    case Qt::ToolTipRole:
        // A caller's name may be wider than its column, which cuts it without a mark.
        return index.column() == TagColumn ? row.MarksText() : data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case IdRole:
        return row.id;
    case UnreadRole:
        return row.unread;
    case UrgentRole:
        return row.urgent;
    default:
        return {};
    }
}

int IconTagList::RowsInView() const {
    // No row is ever lower than a line of the list's font, so this is never short of a screenful.
    return viewport()->height() / std::max(1, fontMetrics().height()) + 1;
}

void PendingListModel::Append(const PendingRow& row) {
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back(row);
    endInsertRows();
}

// A full reset: attached views forget their current row and selection, which Update avoids for
// rows that stay.
void PendingListModel::Assign(std::vector<PendingRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The rows at both ends that keep their ids are left in place; between them, when the ids that stay keep
// their order (arrivals, deletions), only the rows that went are removed and only the new ones inserted.
// Any other change there (the service listing in another order) replaces just that stretch. Last, a row
// whose texts or marks changed under the same id is changed where it stands.
void PendingListModel::Update(std::vector<PendingRow> rows) {
    // Example: A B C D becomes X A C D. No head matches, and C D match as the tail, which leaves A
    // B against X A. A is on both sides, so only B is removed and X inserted at row 0; A, C and D
    // stay where they are.
    const size_t oldCount = rows_.size();
    const size_t newCount = rows.size();
    size_t head = 0;
    while (head < oldCount && head < newCount && rows_[head].id == rows[head].id)
        ++head;
    // The tail stops where the head ended on either side, so no row counts twice. Going from A to
    // A A, the head takes 1 and the tail 0; without the limit oldEnd would fall below head.
    size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           rows_[oldCount - 1 - tail].id == rows[newCount - 1 - tail].id)
        ++tail;
    const size_t oldEnd = oldCount - tail;
    const size_t newEnd = newCount - tail;

    if (head < oldEnd || head < newEnd) {
        QSet<QString> oldIds, newIds;
        oldIds.reserve(qsizetype(oldEnd - head));
        newIds.reserve(qsizetype(newEnd - head));
        for (size_t i = head; i < oldEnd; ++i)
            oldIds.insert(rows_[i].id);
        for (size_t i = head; i < newEnd; ++i)
            newIds.insert(rows[i].id);
        // The ids on both sides, in the order each side has them: equal when nothing moved.
        std::vector<const QString*> keptOld, keptNew;
        for (size_t i = head; i < oldEnd; ++i)
            if (newIds.contains(rows_[i].id))
                keptOld.push_back(&rows_[i].id);
        for (size_t i = head; i < newEnd; ++i)
            if (oldIds.contains(rows[i].id))
                keptNew.push_back(&rows[i].id);
        // A B turning into B A keeps both ids but in another order, so the stretch is replaced. An
        // id that appears twice on one side only makes the lengths differ and has the same effect.
        const bool sameOrder = std::equal(keptOld.begin(), keptOld.end(), keptNew.begin(), keptNew.end(),
                                          [](const QString* a, const QString* b) { return *a == *b; });
        // sameOrder is settled before rows_ changes, because keptOld points into rows_ and the
        // erasing below would leave those pointers stale.
        const auto goes = [&](size_t i) { return !sameOrder || !newIds.contains(rows_[i].id); };
        const auto comes = [&](size_t i) { return !sameOrder || !oldIds.contains(rows[i].id); };

        // Bottom up, so the rows above keep their numbers.
        for (size_t end = oldEnd; end > head;) {
            if (!goes(end - 1)) {
                --end;
                continue;
            }
            size_t first = end - 1;
            while (first > head && goes(first - 1))
                --first;
            beginRemoveRows({}, int(first), int(end - 1));
            rows_.erase(rows_.begin() + qsizetype(first), rows_.begin() + qsizetype(end));
            endRemoveRows();
            end = first;
        }
        // Top down: row i of the list is row i of the new rows up to where an arrival goes in.
        for (size_t i = head; i < newEnd;) {
            if (!comes(i)) {
                ++i;
                continue;
            }
            size_t end = i + 1;
            while (end < newEnd && comes(end))
                ++end;
            beginInsertRows({}, int(i), int(end - 1));
            // The rows are copied, not moved, because the last pass still compares rows with
            // rows_; a moved row would have lost its texts and look changed.
            rows_.insert(rows_.begin() + qsizetype(i), rows.begin() + qsizetype(i), rows.begin() + qsizetype(end));
            endInsertRows();
            i = end;
        }
    }

    // By now both lists have the same length and the same ids in the same order, so they compare
    // by index. Changed neighbours share one signal: changes in rows 2, 3 and 7 send 2 to 3, then
    // 7 alone.
    for (size_t i = 0; i < newCount;) {
        if (rows_[i] == rows[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        for (; end < newCount && !(rows_[end] == rows[end]); ++end)
            rows_[end] = std::move(rows[end]);
        Q_EMIT dataChanged(index(int(i), TagColumn), index(int(end - 1), ColumnCount - 1));
        i = end;
    }
}

void PendingListModel::Remove(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void PendingListModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void PendingListModel::SetUnread(int row, bool unread) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    rows_[size_t(row)].unread = unread;
    // The whole row is announced because the description role speaks the marks in each column.
    Q_EMIT dataChanged(index(row, TagColumn), index(row, ColumnCount - 1),
                       {UnreadRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

namespace {

// Draws the first column's marks: the urgent mark when the message is urgent, and over it the unread
// or read mark. The pictures share one frame, so both fit the narrow column.
class TagDelegate : public QStyledItemDelegate {
public:
    // The view is the delegate's parent and deletes it, since setItemDelegate takes no ownership.
    // QObject needs a non-const parent, hence the cast.
    TagDelegate(const IconTagList& list) : QStyledItemDelegate(const_cast<IconTagList*>(&list)), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (index.column() != PendingListModel::TagColumn)
            return;
        p->save();
        p->setClipRect(option.rect);
        auto draw = [&](TagPicture slot) {
            const QPixmap& pm = list_.Picture(slot);
            // The device-independent size keeps the centring right on scaled screens: a picture 12
            // high in a row of 20 starts 4 below the top.
            const QSize size = pm.deviceIndependentSize().toSize();
            p->drawPixmap(QPoint(option.rect.left(), option.rect.top() + (option.rect.height() - size.height()) / 2),
                          pm);
        };
        if (index.data(PendingListModel::UrgentRole).toBool())
            draw(TagPicture::Urgent);
        draw(index.data(PendingListModel::UnreadRole).toBool() ? TagPicture::Unread : TagPicture::Read);
        p->restore();
    }

    // With uniform row heights the view uses one measured height for the list, so it must hold
    // both the picture and the text. A picture of 15 asks for 16 and a font height of 16 for 18,
    // so 18 wins unless the base hint is larger.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const int tagHeight = list_.Picture(TagPicture::Read).deviceIndependentSize().toSize().height();
        hint.setHeight(std::max({hint.height(), tagHeight + 1, option.fontMetrics.height() + 2}));
        return hint;
    }

private:
    const IconTagList& list_;
};

} // namespace

IconTagList::IconTagList(QWidget* parent) : QTreeView(parent) {
    setModel(&model_);
    setItemDelegate(new TagDelegate(*this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    setIndentation(0);
    header()->hide();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setMinimumSectionSize(1);
    // The selection model exists only after setModel, and a later setModel would bring another one
    // without this connection.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
}

void IconTagList::OnCurrentChanged(const QModelIndex& current) {
    if (quiet_)
        return;
    const int row = current.isValid() ? current.row() : -1;
    // A row that current_ already holds is no new choice, so Click is not sent again for it.
    if (row == current_)
        return;
    current_ = row;
    Q_EMIT Click();
}

void IconTagList::SetCurrentQuietly(int row) {
    quiet_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else {
        selectionModel()->setCurrentIndex(model_.index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    current_ = row;
    // quiet_ is a flag and not a counter: it is off after this call, even if it was on before.
    quiet_ = false;
}

void IconTagList::AddRow(const PendingRow& row) {
    model_.Append(row);
}

void IconTagList::RemoveRow(int row) {
    if (row < 0 || row >= ListCount())
        return;
    // The view would move to a neighbour when its current row goes. With row 3 current, removing 1
    // makes it 2, removing 3 leaves none, and removing 5 changes nothing. No Click is sent.
    const int before = current_;
    quiet_ = true;
    model_.Remove(row);
    quiet_ = false;
    if (before == row)
        SetCurrentQuietly(-1);
    else if (before > row)
        SetCurrentQuietly(before - 1);
}

void IconTagList::SetRows(std::vector<PendingRow> rows) {
    quiet_ = true;
    model_.Assign(std::move(rows));
    quiet_ = false;
    SetCurrentQuietly(-1);
}

void IconTagList::UpdateRows(std::vector<PendingRow> rows) {
    quiet_ = true;
    model_.Update(std::move(rows));
    quiet_ = false;
    SetCurrentQuietly(-1);
}

void IconTagList::Clear() {
    quiet_ = true;
    model_.Clear();
    quiet_ = false;
    SetCurrentQuietly(-1);
}

// A key that is part of several ids finds the topmost row. No match gives -1, the same value that
// means no current row.
int IconTagList::FindRowContaining(const QString& key) const {
    const auto& all = model_.rows();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].id.contains(key))
            return int(i);
    return -1;
}

void IconTagList::SetListIndex(int row) {
    if (row < -1 || row >= ListCount())
        row = -1;
    if (row == current_)
        return;
    if (row < 0) {
        // The quiet call sends nothing, so Click is sent by hand here. Below, the selection change
        // reaches OnCurrentChanged, which sets current_ and sends it.
        SetCurrentQuietly(-1);
        Q_EMIT Click();
        return;
    }
    selectionModel()->setCurrentIndex(model_.index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_.index(row, 0));
}

void IconTagList::SetUnread(int row, bool unread) {
    model_.SetUnread(row, unread);
}

void IconTagList::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on)
        Refresh();
}

void IconTagList::Refresh() {
    viewport()->update();
}

void IconTagList::SetPicture(TagPicture slot, const QPixmap& picture) {
    pictures_[size_t(slot)] = picture;
    Refresh();
}

void IconTagList::SetColumnWidth(int column, int pixels) {
    header()->resizeSection(column, pixels);
}

int IconTagList::ColumnWidth(int column) const {
    return header()->sectionSize(column);
}

// The view would make its first row current when it takes the focus with none current; here that would
// read the message and mark it read although nobody chose it.
void IconTagList::focusInEvent(QFocusEvent* event) {
    const int before = current_;
    quiet_ = true;
    QTreeView::focusInEvent(event);
    quiet_ = false;
    const QModelIndex now = currentIndex();
    if ((now.isValid() ? now.row() : -1) != before)
        SetCurrentQuietly(before);
    viewport()->update();
}

void IconTagList::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

// With no current row the view draws no focus mark at all, and nothing shows that the keyboard is in
// the list: the list's inside then carries the style's focus frame (the first row's, once it has rows).
void IconTagList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    QRect mark = viewport()->rect().adjusted(1, 1, -1, -1);
    if (model_.rowCount() > 0)
        mark = visualRect(model_.index(0, 0)).united(visualRect(model_.index(0, model_.columnCount() - 1)));
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Some styles draw the frame only after a key moved the focus; here a click into the list shows it too.
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.rect = mark;
    option.backgroundColor = palette().color(QPalette::Base);
    QPainter p(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

// A layout that asks is told the present size, so the list has no wish of its own to grow or
// shrink.
QSize IconTagList::sizeHint() const {
    return size();
}

} // namespace callnote::windows
