#pragma once

// The pending list: one model whose rows each carry a phone message's mail id, its unread and urgent
// flags and its three column texts, so that row i and id i can never drift apart, and the view that
// shows them with their tag marks in the first column.

#include "message/PhoneMessage.h"
#include "windows/Pictures.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QTreeView>
#include <array>
#include <vector>

namespace callnote::windows {

struct PendingRow {
    QString id;
    bool unread = false;
    bool urgent = false;
    QString caller;
    QString phone;
    QString received;

    static PendingRow FromEntry(const QString& id, const message::ListEntry& entry, bool unread);
    // The marks as words ("unread, urgent"), and the whole row as a screen reader reads it:
    // "unread, urgent, caller, phone, date".
    QString MarksText() const;
    QString SpokenText() const;
    bool operator==(const PendingRow&) const = default;
};

class PendingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TagColumn, CallerColumn, PhoneColumn, ReceivedColumn, ColumnCount };
    enum Role { IdRole = Qt::UserRole + 1, UnreadRole, UrgentRole };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<PendingRow>& rows() const { return rows_; }
    void Append(const PendingRow& row);
    // Replaces every row at once.
    void Assign(std::vector<PendingRow> rows);
    // Brings the rows to `rows` by inserting, removing and changing only the rows that differ, so that a
    // view keeps what it knows of the rest; ends with exactly the rows Assign would give.
    void Update(std::vector<PendingRow> rows);
    void Remove(int row);
    void Clear();
    void SetUnread(int row, bool unread);

private:
    std::vector<PendingRow> rows_;
};

class IconTagList : public QTreeView {
    Q_OBJECT
public:
    explicit IconTagList(QWidget* parent = nullptr);

    PendingListModel& rows() { return model_; }
    const PendingListModel& rows() const { return model_; }

    // Rows are added at the end.
    void AddRow(const PendingRow& row);
    // Replaces every row; no row is current afterwards.
    void SetRows(std::vector<PendingRow> rows);
    // The same outcome as SetRows, reached by touching only the rows that differ: one new message is one
    // inserted row. No row is current afterwards either.
    void UpdateRows(std::vector<PendingRow> rows);
    // Removes one row; the current row becomes none when it was this one.
    void RemoveRow(int row);
    void Clear();
    int ListCount() const { return model_.rowCount(); }
    // How many rows the list shows at its present height, at least: a screenful.
    int RowsInView() const;
    const PendingRow& Row(int row) const { return model_.rows().at(size_t(row)); }
    QString Id(int row) const { return Row(row).id; }
    // The first row whose id contains `key`, or -1.
    int FindRowContaining(const QString& key) const;

    // The current row, -1 for none. Any change of it, by the user or by the program, raises Click.
    int ListIndex() const { return current_; }
    void SetListIndex(int row);

    // Replaces the status mark of one row (unread or read).
    void SetUnread(int row, bool unread);

    // Redrawing off while the list is rebuilt, and on again (which repaints).
    void SetRedraw(bool on);
    void Refresh();

    // The three stored tag pictures, slots 1 unread, 2 read, 3 urgent.
    void SetPicture(TagPicture slot, const QPixmap& picture);
    const QPixmap& Picture(TagPicture slot) const { return pictures_[size_t(slot)]; }

    void SetColumnWidth(int column, int pixels);
    int ColumnWidth(int column) const;

Q_SIGNALS:
    void Click();

protected:
    QSize sizeHint() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCurrentChanged(const QModelIndex& current);
    void SetCurrentQuietly(int row);

    PendingListModel model_;
    std::array<QPixmap, 4> pictures_;
    int current_ = -1;
    bool quiet_ = false;
};

} // namespace callnote::windows
