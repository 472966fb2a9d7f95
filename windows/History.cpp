/*
 * Lists past phone messages and the calls that rang in one dialog, with a search, sorting, a
 * count, a read-only form and a restore command. The message model's query holds the caller, the
 * search text and the sort order; a keystroke or a heading click changes a copy of it and hands it
 * back, which starts the list over. UpdateCount then sees that a row is current and writes the
 * count, while UpdateRestore follows the current row and the page shown. Several methods know the
 * pages by index, 0 for the messages and 1 for the rings, so the tabs must keep that order.
 */
#include "windows/History.h"

#include "deskmail/SaveDeleteForward.h"
#include "mail/Mapi.h"
#include "util/DeskSlots.h"
#include "util/Prompt.h"
#include "windows/HistoryRings.h"
#include "windows/Reports.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

namespace callnote::windows {
namespace {

using callers::HistoryColumn;
using callers::HistoryRecord;

// The list cells, the measured width of the "When" column and the form's "deleted" line share this
// text, so a change of format reaches them together.
QString WhenText(const QDateTime& t) {
    return message::FormDateTime(t);
}

// Works on its own copy, so the stored note keeps its line breaks: "Call back\nafter 3" is shown
// as "Call back after 3".
QString OneLine(QString text) {
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

HistoryModel::HistoryModel(callers::HistoryStore* store, QObject* parent) : PagedModel(store, parent) {
    SetQuery({});
}

// The caller, search and sort order are replaced together. To change one of them, start from
// Query() and alter the copy, as Search and sort do.
void HistoryModel::SetQuery(const callers::HistoryQuery& query) {
    Reset(query);
}

// A valid parent means a cell of this flat table, and cells have no children.
int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(HistoryColumn::Count);
}

// The tooltip gets the same text as the cell, so a value cut off by a narrow column can still be
// read in full.
QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const HistoryRecord* r = Record(index.row());
    if (!r)
        return {};
    const auto& m = r->msg;
    switch (HistoryColumn(index.column())) {
    case HistoryColumn::When:
        return WhenText(r->at);
    case HistoryColumn::Direction:
        // Sent is tested first, so a sent message that also has a deletion time still reads
        // "Sent"; "Deleted" is for the other messages alone.
        if (r->direction == callers::HistoryDirection::Sent)
            return tr("Sent");
        return r->deletedAt.isValid() ? tr("Deleted") : tr("Received");
    case HistoryColumn::Caller:
        return m[message::CallerName];
    case HistoryColumn::Company:
        return m[message::Company];
    case HistoryColumn::Phone:
        return m[message::Phone];
    case HistoryColumn::Recipients:
        return m[message::To];
    case HistoryColumn::Sender:
        return r->sender;
    case HistoryColumn::FollowUp:
        return callers::FollowUpText(m);
    case HistoryColumn::Note:
        return OneLine(m[message::Note]);
    // Count is the number of columns and not a column itself; it is listed to complete the switch
    // and ends in the empty value below.
    case HistoryColumn::Count:
        break;
    }
    return {};
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order must match HistoryColumn, since the section number is the position in this list.
    // value() gives an empty string for a section out of range, where operator[] would not allow
    // it.
    const QStringList names = {tr("When"), tr("Kind"), tr("Caller"),    tr("Company"), tr("Phone"),
                               tr("To"),   tr("From"), tr("Follow-up"), tr("Note")};
    return names.value(section);
}

void HistoryModel::sort(int column, Qt::SortOrder order) {
    // Qt uses column -1 for "no sort column"; it and anything past the last column leave the
    // present order alone.
    if (column < 0 || column >= int(HistoryColumn::Count))
        return;
    // Starting from the current query keeps the caller filter and the search text when only the
    // order changes.
    auto q = query_;
    q.sortColumn = HistoryColumn(column);
    q.descending = order == Qt::DescendingOrder;
    SetQuery(q);
}

// Everything is copied into the widgets here and the record is not kept, so the list behind the
// form may be read again, or the record go away, while the form stays open.
HistoryMessageView::HistoryMessageView(const HistoryRecord& record, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HistoryMessage"));
    setWindowTitle(record.direction == callers::HistoryDirection::Sent ? tr("Sent Phone Message")
                                                                       : tr("Received Phone Message"));
    // The form deletes itself when closed, so it must be made with new, and a pointer to it is
    // good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& m = record.msg;
    auto* grid = new QGridLayout(this);
    auto* banner = new QLabel(m.actions[message::UrgentBox] ? tr("Urgent Message") : tr("While You Were Out"), this);
    banner->setAlignment(Qt::AlignCenter);
    QFont f = banner->font();
    f.setPointSize(12);
    banner->setFont(f);
    grid->addWidget(banner, 0, 0, 1, 4);
    // Makes one read-only box. The object name matters beyond styling: the loop below finds each
    // box by it to add the screen reader's texts.
    auto line = [this](const QString& text, const QString& name) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setReadOnly(true);
        // A line edit given a long text shows its end; with the cursor at 0 the beginning is seen
        // instead.
        e->setCursorPosition(0);
        return e;
    };
    auto* form = new QFormLayout;
    auto* dateTime = new QHBoxLayout;
    dateTime->addWidget(line(m[message::Date], QStringLiteral("tbMsg1")));
    dateTime->addWidget(line(m[message::Time], QStringLiteral("tbMsg2")));
    form->addRow(tr("Date/Time"), dateTime);
    form->addRow(tr("To"), line(m[message::To], QStringLiteral("tbMsg3")));
    form->addRow(tr("Caller"), line(m[message::CallerName], QStringLiteral("tbMsg4")));
    form->addRow(tr("Of"), line(m[message::Company], QStringLiteral("tbMsg5")));
    form->addRow(tr("Phone"), line(m[message::Phone], QStringLiteral("tbMsg6")));
    grid->addLayout(form, 1, 0, 1, 2);
    // The date and time share one label, which names neither box for a screen reader.
    const std::pair<const char*, QString> said[] = {{"tbMsg1", tr("Date")}, {"tbMsg2", tr("Time")},
                                                    {"tbMsg3", tr("To")},   {"tbMsg4", tr("Caller")},
                                                    {"tbMsg5", tr("Of")},   {"tbMsg6", tr("Phone")}};
    // Runs parallel to the table above: entry i describes the box named in said[i], so index 2
    // gives "tbMsg3" the name "To" and the description "Who the message was for". A new box needs
    // an entry in both.
    const QString told[] = {tr("Date of the call"), tr("Time of the call"),     tr("Who the message was for"),
                            tr("Who called"),       tr("The caller's company"), tr("The caller's phone number")};
    for (size_t i = 0; i < std::size(said); ++i) {
        // The result is used without a test, so each name in the table must belong to a box
        // already made above with this dialog as its parent.
        auto* e = findChild<QLineEdit*>(QLatin1String(said[i].first));
        e->setAccessibleName(said[i].second);
        e->setAccessibleDescription(told[i]);
    }
    auto* boxes = new QVBoxLayout;
    auto* follow = new QVBoxLayout;
    follow->addWidget(new QLabel(tr("Follow-Up"), this));
    for (int i = 0; i < message::ActionBoxCount; ++i) {
        // The form's captions, in the desktop's language, without their access keys: the boxes are shown only.
        auto* box = new QCheckBox(
            QCoreApplication::translate("MainMsg", message::ActionCaption(i).toUtf8().constData()).remove(u'&'), this);
        // Numbered from 0, like the index into the message's actions, while the text boxes' names
        // start at 1.
        box->setObjectName(QStringLiteral("chMsg%1").arg(i));
        box->setChecked(m.actions[size_t(i)]);
        // Shown, not changed: a click must not untick what was recorded.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mouse is shut out above; without the focus the space bar cannot toggle the box
        // either.
        box->setFocusPolicy(Qt::NoFocus);
        (i < message::FirstFollowUpBox ? boxes : follow)->addWidget(box);
    }
    boxes->addStretch();
    follow->addStretch();
    grid->addLayout(boxes, 1, 2);
    grid->addLayout(follow, 1, 3);
    auto* note = new QPlainTextEdit(m[message::Note], this);
    note->setObjectName(QStringLiteral("tbMsg7"));
    note->setReadOnly(true);
    note->setAccessibleName(tr("Note"));
    note->setAccessibleDescription(tr("What the caller said"));
    grid->addWidget(new QLabel(tr("Note"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(note, 2, 1, 1, 3);
    // The two parts are joined only when both exist: sender "Reception" and a deletion time give
    // "By Reception; deleted ...", no sender gives "deleted ...", and neither leaves the label
    // empty.
    QString by = record.sender.isEmpty() ? QString() : tr("By %1").arg(record.sender);
    if (record.deletedAt.isValid())
        by += (by.isEmpty() ? QString() : QStringLiteral("; ")) + tr("deleted %1").arg(WhenText(record.deletedAt));
    auto* byLabel = new QLabel(by, this);
    byLabel->setObjectName(QStringLiteral("laBy"));
    grid->addWidget(byLabel, 3, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleDescription(tr("Closes the message"));
    // Close has the reject role, so the button box reports it as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 3, 3);
}

History::History(QWidget* parent, const QString& caller, callers::HistoryStore* store)
    : QDialog(parent), store_(store), caller_(caller) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(caller.isEmpty() ? tr("Call History") : tr("Calls from %1").arg(caller));
    // The desk's history can be null as well, so CountAll and RestoreCurrent test store_ before
    // they use it.
    if (!store_)
        store_ = callers::DeskHistory();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(tr("&Search:"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("tbSearch"));
    search_->setClearButtonEnabled(true);
    label->setBuddy(search_);
    top->addWidget(label);
    top->addWidget(search_, 1);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("laCount"));
    top->addWidget(count_);
    layout->addLayout(top);

    model_ = new HistoryModel(store_, this);
    // The caller is set once, here. Search and sort copy the query that holds it, so they stay
    // within this caller's calls.
    if (!caller.isEmpty()) {
        callers::HistoryQuery q;
        q.caller = caller;
        model_->SetQuery(q);
    }
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("lvCalls"));
    table_->setAccessibleName(tr("Calls"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Fixed row heights and no content measuring: the view never asks for rows it does not show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Set before the connection below, so marking "When" as the first sort column does not itself
    // cause a sort.
    table_->horizontalHeader()->setSortIndicator(int(HistoryColumn::When), Qt::DescendingOrder);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSectionsClickable(true);
    // The view's own sorting is not switched on; a heading click comes here instead, because the
    // count and the current row have to be renewed after each sort.
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                model_->sort(column, order);
                UpdateCount();
            });
    // Each column as wide as its heading (with the sort mark) and, for "When", the longest moment in the
    // desktop's date form and font.
    const QFontMetrics fm = table_->fontMetrics();
    const int em = fm.horizontalAdvance(QLatin1Char('M'));
    // Least widths in multiples of the letter M, one for each HistoryColumn in its order; a new
    // column needs an entry here and in headerData.
    const int widths[] = {9, 6, 8, 8, 6, 6, 6, 7, 12};
    // A sample with two digits in day, month, hour and minute, so that shorter moments fit as
    // well.
    const int longestWhen = fm.horizontalAdvance(WhenText(QDateTime(QDate(2027, 12, 28), QTime(12, 58))));
    for (int c = 0; c < int(HistoryColumn::Count); ++c) {
        const int heading = table_->horizontalHeader()->fontMetrics().horizontalAdvance(
                                model_->headerData(c, Qt::Horizontal).toString()) +
                            2 * em;
        // The larger of the two wins. With an M of 10 pixels, "When" starts from 90 or its heading
        // if that is wider; a sample date of 130 pixels then raises it to 140.
        int width = std::max(widths[c] * em, heading);
        if (c == int(HistoryColumn::When))
            width = std::max(width, longestWhen + em);
        table_->setColumnWidth(c, width);
    }
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("tabPages"));
    pages_->addTab(table_, tr("&Phone Messages"));
    rings_ = new RingsModel(callers::DeskRings(), this);
    ringsTable_ = new QTableView(this);
    ringsTable_->setObjectName(QStringLiteral("lvRings"));
    ringsTable_->setAccessibleName(tr("Calls that rang"));
    ringsTable_->setAccessibleDescription(tr("Every incoming call announced, newest first"));
    ringsTable_->setModel(rings_);
    ringsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ringsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    ringsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ringsTable_->setWordWrap(false);
    ringsTable_->verticalHeader()->hide();
    ringsTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ringsTable_->verticalHeader()->setDefaultSectionSize(ringsTable_->fontMetrics().height() + 6);
    ringsTable_->horizontalHeader()->setStretchLastSection(true);
    // One entry for each of the seven ring columns, again in multiples of M; the last one is
    // stretched to the edge of the table.
    const int ringWidths[] = {9, 9, 10, 10, 10, 6, 6};
    for (int c = 0; c < RingsModel::ColumnCount; ++c)
        ringsTable_->setColumnWidth(c, ringWidths[c] * em);
    pages_->addTab(ringsTable_, tr("R&ings"));
    pages_->setAccessibleName(tr("History pages"));
    pages_->setAccessibleDescription(tr("The phone messages, or the calls that rang"));
    // The tab bar cannot tell a screen reader what it does; its access keys (and Ctrl+Tab) choose a page
    // without it taking the focus.
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    pages_->setTabToolTip(0, tr("The phone messages sent and received"));
    pages_->setTabToolTip(1, tr("Every incoming call announced"));
    // Calls from one caller are phone messages; the rings page is for the whole history.
    pages_->setTabVisible(1, caller.isEmpty());
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        // Opening works on the phone messages only, so the button is off while the rings are
        // shown.
        if (open_)
            open_->setEnabled(pages_->currentIndex() == 0);
        UpdateRestore();
        UpdateCount();
    });
    layout->addWidget(pages_, 1);

    auto* buttons = new QHBoxLayout;
    open_ = new QPushButton(tr("&Open"), this);
    open_->setObjectName(QStringLiteral("cbOpen"));
    reports_ = new QPushButton(tr("&Reports..."), this);
    reports_->setObjectName(QStringLiteral("cbReports"));
    restore_ = new QPushButton(tr("Res&tore"), this);
    restore_->setObjectName(QStringLiteral("cbRestore"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("cbClose"));
    buttons->addWidget(open_);
    buttons->addWidget(reports_);
    buttons->addWidget(restore_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the search
    // box would then press one of them.
    open_->setAutoDefault(false);
    reports_->setAutoDefault(false);
    restore_->setAutoDefault(false);
    close->setAutoDefault(false);
    search_->setAccessibleDescription(tr("Shows only the calls whose caller, company, phone or note holds this"));
    table_->setAccessibleDescription(tr("The phone messages sent and received"));
    open_->setAccessibleDescription(tr("Shows the selected phone message"));
    reports_->setAccessibleDescription(tr("Opens charts of the calls"));
    restore_->setAccessibleDescription(tr("Brings the selected deleted message back to the pending messages"));
    close->setAccessibleDescription(tr("Closes the call history"));

    countLater_ = new QTimer(this);
    countLater_->setSingleShot(true);
    // Each UpdateCount on a partly read list starts the 250 ms again, so a run of quick keystrokes
    // leads to one full count after the last of them.
    countLater_->setInterval(250);
    connect(countLater_, &QTimer::timeout, this, &History::CountAll);
    connect(search_, &QLineEdit::textChanged, this, &History::Search);
    connect(table_, &QTableView::activated, this, [this] { OpenCurrent(); });
    connect(open_, &QPushButton::clicked, this, [this] { OpenCurrent(); });
    connect(reports_, &QPushButton::clicked, this, &History::ShowReports);
    connect(restore_, &QPushButton::clicked, this, &History::RestoreCurrent);
    // The same command on the row's context menu.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* restoreAction = new QAction(tr("Res&tore"), table_);
    restoreAction->setObjectName(QStringLiteral("acRestore"));
    table_->addAction(restoreAction);
    connect(restoreAction, &QAction::triggered, this, &History::RestoreCurrent);
    // The selection model was made by setModel above. Giving the table another model later would
    // replace it, and this connection would have to be made again.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &History::UpdateRestore);
    // A reset clears the current row without a currentChanged signal, so the restore command has
    // to be told separately.
    connect(model_, &QAbstractItemModel::modelReset, this, &History::UpdateRestore);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(70 * em, 30 * em);
    UpdateCount();
}

// Runs on every change of the text. Both pages are searched at once, so switching between them
// shows results for the same words.
void History::Search() {
    auto q = model_->Query();
    q.search = search_->text();
    model_->SetQuery(q);
    rings_->SetSearch(search_->text());
    UpdateCount();
}

// The number of calls is known at once when every row is read; otherwise it is counted once the typing
// has paused, so that a keystroke only waits for the first page.
void History::UpdateCount() {
    if (pages_ && pages_->currentIndex() == 1) {
        // When all rings are read the rows themselves are the count; otherwise the store is asked
        // right away, without the timer used for messages.
        const qint64 n = rings_->Complete() ? rings_->rowCount() : rings_->CountAll();
        count_->setText(n == 1 ? tr("1 ring") : tr("%1 rings").arg(QLocale().toString(n)));
        return;
    }
    const int n = model_->rowCount();
    // A new query leaves no current row, so the first one is chosen and Open and Restore have
    // something to act on. A row that is still current is left alone.
    if (n > 0 && !table_->currentIndex().isValid())
        table_->setCurrentIndex(model_->index(0, 0));
    if (model_->Complete()) {
        // A count may still be waiting from an earlier, longer result; this one is already exact.
        countLater_->stop();
        count_->setText(n == 1 ? tr("1 call") : tr("%1 calls").arg(n));
        return;
    }
    // A provisional text: with 100 rows read it says "More than 100 calls" until CountAll puts the
    // total in its place.
    count_->setText(tr("More than %1 calls").arg(n));
    countLater_->start();
}

void History::CountAll() {
    // The page may have been changed while the timer ran, and the number of messages must not
    // overwrite the number of rings.
    if (pages_ && pages_->currentIndex() == 1)
        return;
    if (!store_ || model_->Complete())
        return;
    const qint64 n = store_->Count(model_->Query());
    count_->setText(n == 1 ? tr("1 call") : tr("%1 calls").arg(QLocale().toString(n)));
}

HistoryMessageView* History::OpenCurrent() {
    // With no current row the index is invalid and its row is -1; this and the restore methods
    // rely on Record answering null for that.
    const HistoryRecord* r = model_->Record(table_->currentIndex().row());
    if (!r)
        return nullptr;
    auto* view = new HistoryMessageView(*r, this);
    view->show();
    return view;
}

void History::UpdateRestore() {
    const HistoryRecord* r = model_->Record(table_->currentIndex().row());
    const bool can = pages_ && pages_->currentIndex() == 0 && r && mail::CanRestore(*r);
    restore_->setEnabled(can);
    // Every action on the table is switched together with the button, so an action added for
    // another purpose would follow this condition too.
    for (QAction* a : table_->actions())
        a->setEnabled(can);
}

void History::RestoreCurrent() {
    const HistoryRecord* found = model_->Record(table_->currentIndex().row());
    // Tested again although the button is disabled for other rows, since this method is public and
    // can be called directly.
    if (!store_ || !found || !mail::CanRestore(*found))
        return;
    const HistoryRecord r = *found; // the model is read again below
    const mail::ULONG result = mail::RestorePhoneMessage(*store_, r, mail::UiParam(this));
    if (result == mail::MAPI_E_INVALID_MESSAGE) {
        util::MsgBox(tr("This message is no longer in the trash and cannot be restored."), util::Buttons::Ok,
                     util::Icon::Exclamation, windowTitle(), 1, this);
    } else if (result != mail::SUCCESS_SUCCESS) {
        util::MsgBox(tr("Error Restoring Message.  Error No. %1").arg(result), util::Buttons::Ok, util::Icon::None,
                     windowTitle(), 1, this);
    }
    // Reading the list again loses the current row, so its number is kept first. If row 5 was
    // restored, whatever now stands at row 5 becomes current; if fewer rows were read, UpdateCount
    // falls back to the first.
    const int row = table_->currentIndex().row();
    // The same query is run again after a failure too, so the list shows the state the store has
    // now.
    model_->SetQuery(model_->Query());
    if (row >= 0 && row < model_->rowCount())
        table_->setCurrentIndex(model_->index(row, 0));
    UpdateRestore();
    UpdateCount();
}

// Each call opens a new window on the same store as this one. It is a child of the History window
// and goes away with it at the latest.
void History::ShowReports() {
    auto* reports = new Reports(store_, this);
    reports->setAttribute(Qt::WA_DeleteOnClose);
    reports->show();
}

namespace {
// Per desk: a desk's History window shows that desk's history, and opening it again closes only its own.
struct OpenHistory {
    // Becomes null by itself when the window is deleted, so closing it by hand leaves no stale
    // pointer here.
    QPointer<History> window;
};
} // namespace

History* ShowHistory(QWidget* parent, const QString& caller) {
    QPointer<History>& open = util::DeskSlot<OpenHistory>().window;
    // Comes before the old window is closed: if the history cannot be used, a window already open
    // stays as it is.
    if (!callers::DeskHistory(true))
        return nullptr;
    // The caller filter is applied only in the constructor, so a new filter needs a new window.
    // The old one is deleted later by the event loop, and the slot is pointed at its successor in
    // the meantime.
    if (open)
        open->close();
    auto* window = new History(parent, caller);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace callnote::windows
