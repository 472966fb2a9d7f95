/*
 * Browses and edits the caller table one row at a time, through a data widget mapper that ties
 * three edit boxes to an SQL table model. The constructor builds the window and starts a timer,
 * whose slot opens the table once the event loop runs. From then on the dialog is either browsing
 * or editing, and editing_ records which. Typing or adding a row starts an edit; saving,
 * cancelling or moving ends it. Changes wait in the boxes and the model until UpdateClicked
 * submits them. While the program itself fills the boxes, moving_ keeps that from counting as
 * typing.
 */
#include "windows/Callers.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerBrowse.h"
#include "callers/CallerDatabase.h"
#include "callers/CallerStore.h"
#include "util/Prompt.h"
#include "util/ui/BusyCursor.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/HistoryMenus.h"
#include "windows/PromptDialogs.h"

#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTimer>
#include <QToolButton>

namespace callnote::windows {
namespace {

using util::Answer;
using util::Buttons;
using util::Icon;
using util::MsgBox;
using util::Twips;

using callers::CompanyColumn;
using callers::KeyColumn;
using callers::NameColumn;
using callers::PhoneColumn;

// The macro just marks the text for extraction and leaves a plain literal; tr() is applied where
// the message is shown.
const char* const MustAddText = QT_TRANSLATE_NOOP("Callers", "You must add a new record or quit.");

// The fixed size makes a grid: columns lie 1050 twips apart and the second row starts at 345.
// Auto-default is off so that Enter goes to the button that ShowBrowseState or ShowEditState makes
// the default, not to the focused one.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    util::PlaceTwips(b, left, top, 1050, 345);
    return b;
}

// The label sits 45 twips lower than its box, 3 pixels at 15 twips per pixel, to bring its text
// level with the text in the box.
QLineEdit* Box(QWidget* parent, const char* name, const QString& label, int labelLeft, int top) {
    auto* la = new QLabel(label, parent);
    util::PlaceTwips(la, labelLeft, top + 45, 1005, 285);
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    util::PlaceTwips(box, 1650, top, 3000, 330);
    la->setBuddy(box);
    return box;
}

} // namespace

// Holds the buttons and the caption but moves nothing itself; the dialog that owns it connects the
// buttons to its own slots.
RecordNavigator::RecordNavigator(const QString& caption, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [this, layout](const char* name, Qt::ArrowType type, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setToolTip(tip);
        b->setAutoRaise(false);
        // A click here leaves the focus in the edit box the user was in.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    // Qt's arrow types have no sign for the first or last record, so these two show text in place
    // of the arrow they are created with.
    first_ = arrow("First", Qt::LeftArrow, tr("First"));
    first_->setText(QStringLiteral("|<"));
    first_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    previous_ = arrow("Previous", Qt::LeftArrow, tr("Previous"));
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Caption"));
    // The stretch gives the caption the spare width, which keeps the arrows at the two ends.
    layout->addWidget(label, 1);
    next_ = arrow("Next", Qt::RightArrow, tr("Next"));
    last_ = arrow("Last", Qt::RightArrow, tr("Last"));
    last_->setText(QStringLiteral(">|"));
    last_->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

Callers::Callers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Callers"));
    setWindowTitle(tr("Browse Callers"));
    setFixedSize(Twips(5265), Twips(2430));

    // Add and Update share one place, and so do Delete and Cancel. ShowBrowseState and
    // ShowEditState show one of each pair and hide the other, so a change to one function needs
    // its counterpart in the other.
    cbAdd = Button(this, "cbAdd", tr("&Add"), 0, 0);
    cbUpdate = Button(this, "cbUpdate", tr("&Update"), 0, 0);
    cbDelete = Button(this, "cbDelete", tr("&Delete"), 1050, 0);
    cbCancel = Button(this, "cbCancel", tr("&Cancel"), 1050, 0);
    cbPrevious = Button(this, "cbPrevious", tr("&Previous"), 2100, 0);
    cbNext = Button(this, "cbNext", tr("&Next"), 3150, 0);
    cbQuit = Button(this, "cbQuit", tr("&Quit"), 4200, 0);
    cbFind = Button(this, "cbFind", tr("&Find"), 0, 345);
    cbFindNext = Button(this, "cbFindNext", tr("F&ind Next"), 1050, 345);
    lblSearchString = new QLabel(tr("Search String: [NONE]"), this);
    lblSearchString->setObjectName(QStringLiteral("lblSearchString"));
    util::PlaceTwips(lblSearchString, 2205, 420, 2910, 300);
    tbName = Box(this, "tbName", tr("Na&me:"), 465, 915);
    tbCompany = Box(this, "tbCompany", tr("C&ompany:"), 465, 1305);
    tbPhone = Box(this, "tbPhone", tr("P&hone:"), 480, 1680);
    // The database refuses longer values, and a refused save discards the edit: never let one be typed.
    tbName->setMaxLength(callers::NameSize);
    tbCompany->setMaxLength(callers::CompanySize);
    tbPhone->setMaxLength(callers::PhoneSize);
    Data1 = new RecordNavigator(tr("Callers"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    util::PlaceTwips(Data1, 0, 2130, 5265, 300);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    AddCallerHistoryButton(*this, *tbName);

    // Hidden buttons are passed over by Tab, so one chain serves both states.
    QWidget* order[] = {tbName, tbCompany, tbPhone,    cbAdd,  cbDelete, cbPrevious,
                        cbNext, cbFind,    cbFindNext, cbQuit, cbUpdate, cbCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    tbName->setAccessibleDescription(tr("The caller's name"));
    tbCompany->setAccessibleDescription(tr("The caller's company"));
    tbPhone->setAccessibleDescription(tr("The caller's phone number"));
    cbAdd->setAccessibleDescription(tr("Starts a new caller"));
    cbUpdate->setAccessibleDescription(tr("Saves the changes to this caller"));
    cbDelete->setAccessibleDescription(tr("Deletes this caller"));
    cbCancel->setAccessibleDescription(tr("Throws away the changes to this caller"));
    cbPrevious->setAccessibleDescription(tr("Goes to the previous caller"));
    cbNext->setAccessibleDescription(tr("Goes to the next caller"));
    cbQuit->setAccessibleDescription(tr("Closes the caller browser"));
    cbFind->setAccessibleDescription(tr("Looks for a caller by name"));
    cbFindNext->setAccessibleDescription(tr("Looks for the next caller with the same name"));

    connect(cbAdd, &QPushButton::clicked, this, &Callers::AddClicked);
    connect(cbUpdate, &QPushButton::clicked, this, &Callers::UpdateClicked);
    connect(cbCancel, &QPushButton::clicked, this, &Callers::CancelClicked);
    connect(cbDelete, &QPushButton::clicked, this, &Callers::DeleteClicked);
    connect(cbFind, &QPushButton::clicked, this, &Callers::FindClicked);
    connect(cbFindNext, &QPushButton::clicked, this, &Callers::FindNextClicked);
    connect(cbPrevious, &QPushButton::clicked, this, &Callers::PreviousClicked);
    connect(cbNext, &QPushButton::clicked, this, &Callers::NextClicked);
    // Quit stays visible during an edit as well. Nothing is submitted on this way out, so a
    // pending edit is dropped with the model.
    connect(cbQuit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Data1->First(), &QToolButton::clicked, this, [this] { MoveTo(0); });
    connect(Data1->Previous(), &QToolButton::clicked, this, &Callers::PreviousClicked);
    connect(Data1->Next(), &QToolButton::clicked, this, &Callers::NextClicked);
    connect(Data1->Last(), &QToolButton::clicked, this, &Callers::MoveToLast);
    for (QLineEdit* box : {tbName, tbCompany, tbPhone})
        connect(box, &QLineEdit::textChanged, this, &Callers::BoxChanged);
    connect(Timer1, &QTimer::timeout, this, &Callers::OpenCallerTable);

    ShowBrowseState();
    tbName->setFocus();
    // The table is bound once the window has been painted.
    busy_.emplace();
    // The timer cannot fire before an event loop runs, which is when ExecModal shows the dialog.
    // Until then model_ and mapper_ are null, and the slots that use them have to allow for it.
    Timer1->start();
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

Callers::~Callers() {
    // Every user of the connection goes before the connection; errors on the way out are of no interest.
    rowOfKey_.reset();
    // The mapper is the dialog's child and the model has no parent. Left to QObject, the mapper
    // would outlive this body and the model would leak. If the dialog goes before the timer fires,
    // both are null and connection_ is empty, so nothing is done.
    delete mapper_;
    delete model_;
    if (!connection_.isEmpty())
        callers::DropCallerConnection(connection_);
}

// QDialog would close on Esc at once. Here a first Esc cancels a running edit and a second one
// quits.
void Callers::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        EscapePressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The mapper's delegate would take Esc in a box first and restore that one box only.
bool Callers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            EscapePressed();
            // Returning true ends the key's way here, so neither the mapper's delegate nor the box
            // gets it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Callers::EscapePressed() {
    if (editing_)
        cbCancel->click();
    else
        cbQuit->click();
}

// Opens the table and binds the boxes to it. A failure at any of the three steps (connection,
// select, browse queries) shows one message and closes the dialog.
void Callers::OpenCallerTable() {
    // The timer repeats by default, and the message boxes below run event loops in which it would
    // fire again.
    Timer1->stop();
    // Qt finds connections by name, so this dialog takes one of its own with eight random hex
    // digits: the number 255 gives callnote-browser-000000ff. It is stored before the opening, so
    // the destructor drops the connection after a failure too.
    connection_ = QStringLiteral("callnote-browser-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    callers::EngineError error;
    QSqlDatabase db = callers::OpenCallerConnection(connection_, app::CurrentSettings().CallerDbPath, error);
    if (db.isValid()) {
        model_ = new QSqlTableModel(nullptr, db);
        model_->setTable(callers::CallerTable);
        // Changes stay in the model until submitAll, which is what lets CancelClicked take them
        // back.
        model_->setEditStrategy(QSqlTableModel::OnManualSubmit);
        // Ordered by the key, so the order is the index's and no sort of the whole table is needed.
        model_->setSort(KeyColumn, Qt::AscendingOrder);
        rowOfKey_ = std::make_unique<callers::BrowseQueries>();
        if (model_->select() && rowOfKey_->Open(db)) {
            error = {};
        } else {
            // A failed select leaves its error in the model and the queries are then not opened. A
            // valid model error therefore comes first, and the queries are asked otherwise.
            error =
                callers::MapEngineError(model_->lastError().isValid() ? model_->lastError() : rowOfKey_->LastError());
        }
    }
    if (!error.text.isEmpty()) {
        // The busy cursor goes before a message box opens, since the user has to answer it.
        busy_.reset();
        MsgBox(error.text, Buttons::Ok, Icon::None, {}, 1, this);
        reject();
        return;
    }
    // The key column is the program's business: it follows the name on every write.
    connect(model_, &QSqlTableModel::beforeInsert, this, [](QSqlRecord& record) {
        record.setValue(KeyColumn, callers::CallerKey(record.value(NameColumn).toString()));
        // The model writes just the fields marked as generated. The key is never typed, so it has
        // to be marked here.
        record.setGenerated(KeyColumn, true);
    });
    connect(model_, &QSqlTableModel::beforeUpdate, this, [](int, QSqlRecord& record) {
        // An update that does not write the name leaves the key alone too.
        if (record.isGenerated(NameColumn)) {
            record.setValue(KeyColumn, callers::CallerKey(record.value(NameColumn).toString()));
            record.setGenerated(KeyColumn, true);
        }
    });
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setModel(model_);
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mapper_->addMapping(tbName, NameColumn);
    mapper_->addMapping(tbCompany, CompanyColumn);
    mapper_->addMapping(tbPhone, PhoneColumn);
    // After the mapper's own filters, so that this one sees the keys first.
    for (QLineEdit* box : {tbName, tbCompany, tbPhone})
        box->installEventFilter(this);

    // An empty table has no row to show, so the dialog goes straight to a new one. The user can
    // fill it in or quit.
    if (model_->rowCount() == 0) {
        busy_.reset();
        MsgBox(tr(MustAddText), Buttons::Ok, Icon::Exclamation, tr("File is Empty"), 1, this);
        AddClicked();
    } else {
        MoveTo(0);
    }
    busy_.reset();
}

// Ends an edit on the screen only: it neither saves nor reverts, so callers deal with the pending
// changes first. Enter now means Quit.
void Callers::ShowBrowseState() {
    for (QWidget* w : {static_cast<QWidget*>(cbUpdate), static_cast<QWidget*>(cbCancel)})
        w->hide();
    for (QWidget* w : {cbAdd, cbDelete, cbFind, cbFindNext, cbPrevious, cbNext})
        w->show();
    lblSearchString->show();
    // The call history of the caller on show belongs to browsing, as Find does.
    if (auto* calls = findChild<QPushButton*>(QStringLiteral("cbCalls")))
        calls->show();
    Data1->setEnabled(true);
    cbUpdate->setDefault(false);
    cbQuit->setDefault(true);
    editing_ = false;
}

// Takes away the ways to other rows while changes are pending, so that a move cannot lose them.
// Enter now means Update.
void Callers::ShowEditState() {
    cbUpdate->show();
    cbCancel->show();
    for (QWidget* w : {cbAdd, cbDelete, cbFind, cbFindNext, cbPrevious, cbNext})
        w->hide();
    lblSearchString->hide();
    // Looked up by name each time; with no such button the step is skipped.
    if (auto* calls = findChild<QPushButton*>(QStringLiteral("cbCalls")))
        calls->hide();
    Data1->setEnabled(false);
    cbQuit->setDefault(false);
    cbUpdate->setDefault(true);
    editing_ = true;
}

// textChanged also comes when the mapper fills the boxes. Without the moving_ test, going to
// another caller would look like typing and start an edit.
void Callers::BoxChanged() {
    if (!editing_ && !moving_)
        ShowEditState();
}

// Gives -1 before the table is open, and also while the mapper is on no row.
int Callers::CurrentRow() const {
    return mapper_ ? mapper_->currentIndex() : -1;
}

// The model may hold just the first part of the table, and rowCount() counts what is loaded. With
// 256 rows loaded and row 300 asked for, this fetches until the count passes 300 or nothing is
// left.
void Callers::EnsureFetched(int row) {
    while (model_ && row >= model_->rowCount() && model_->canFetchMore())
        model_->fetchMore();
}

// Shows the given row and always ends in the browse state once the table is open. Rows out of
// range are brought to the nearest end: with ten rows, 12 becomes 9 and -1 becomes 0. Pending
// changes must be saved or reverted before the call.
void Callers::MoveTo(int row) {
    if (!model_)
        return;
    EnsureFetched(row);
    row = std::clamp(row, 0, std::max(0, model_->rowCount() - 1));
    moving_ = true;
    mapper_->setCurrentIndex(row);
    moving_ = false;
    ShowBrowseState();
}

void Callers::MoveToLast() {
    if (!model_)
        return;
    // The last row is known only when the whole table is loaded.
    while (model_->canFetchMore())
        model_->fetchMore();
    MoveTo(model_->rowCount() - 1);
}

// Needs the open table, as rowOfKey_ is not tested; its callers in this class check model_ first.
int Callers::RowOfKey(const QString& key) {
    return rowOfKey_->RowOfKey(key);
}

void Callers::PreviousClicked() {
    MoveTo(std::max(CurrentRow() - 1, 0));
}

void Callers::NextClicked() {
    const int row = CurrentRow();
    // One row ahead is loaded before the count is read; otherwise the end of the loaded part would
    // pass for the end of the table. On the true last row the mapper stays where it is.
    EnsureFetched(row + 1);
    MoveTo(row + 1 < model_->rowCount() ? row + 1 : row);
}

// Puts an empty row after the current one: from row 4 of ten the new row is 5, and in an empty
// table, where the current row is -1, it is 0. The row exists only in the model until it is saved.
// A non-negative newRow_ marks it as pending, and addFromRow_ tells CancelClicked where to return.
void Callers::AddClicked() {
    if (!model_)
        return;
    addFromRow_ = CurrentRow();
    const int row = std::min(addFromRow_ + 1, model_->rowCount());
    if (!model_->insertRow(row))
        return;
    newRow_ = row;
    moving_ = true;
    mapper_->setCurrentIndex(row);
    moving_ = false;
    // Called directly because moving_ kept BoxChanged from starting the edit.
    ShowEditState();
    tbName->setFocus();
}

// Copies the boxes into the model, then the model into the database. A duplicate name keeps the
// edit open for another try, a locked row can be retried, and other errors discard the edit after
// a message.
void Callers::UpdateClicked() {
    if (!model_)
        return;
    std::optional<util::BusyCursor> busy(std::in_place);
    // Taken before the save, which re-reads the table and so takes the mapper off its row.
    const QString name = tbName->text();
    for (;;) {
        mapper_->submit();
        if (model_->submitAll())
            break;
        const callers::EngineError error = callers::MapEngineError(model_->lastError());
        busy.reset();
        if (error.number == callers::ErrDuplicateKey) {
            MsgBox(tr("There is already a caller with this name.") + app::LineBreak +
                       tr("Enter another name or cancel."),
                   Buttons::Ok, Icon::Exclamation, {}, 1, this);
            tbName->setFocus();
            return;
        }
        if (error.number == callers::ErrRowLocked && MsgBox(error.text, Buttons::RetryCancel, Icon::Exclamation,
                                                            tr("Data Access Error"), 1, this) == Answer::Retry) {
            busy.emplace();
            continue;
        }
        // A locked row has had its message above, so choosing Cancel there brings no second one.
        if (error.number != callers::ErrRowLocked)
            MsgBox(error.text, Buttons::Ok, Icon::None, {}, 1, this);
        CancelClicked();
        return;
    }
    // Cleared after success only: on a failed insert CancelClicked still needs it to recognise the
    // new row.
    newRow_ = -1;
    // Saving re-reads the table, which leaves the mapper on no row. The row saved is found again by its
    // key, whatever characters the name holds: a new row, and an edited name, each have a new place.
    MoveTo(RowOfKey(callers::CallerKey(name)));
}

void Callers::CancelClicked() {
    if (!model_)
        return;
    if (newRow_ >= 0) {
        // This removes the inserted row, so its number falls back to the row that followed. After
        // an add from row 4, that is row 5 again.
        model_->revertAll();
        newRow_ = -1;
        if (model_->rowCount() == 0) {
            model_->select();
            MsgBox(tr(MustAddText), Buttons::Ok, Icon::Exclamation, tr("File is empty"), 1, this);
            AddClicked();
            return;
        }
        // MoveTo stays on the last row when the row after is past the end.
        MoveTo(addFromRow_ + 1);
        return;
    }
    model_->revertAll();
    // Typed text reaches the model only on submit, so the boxes need their own reset. It comes
    // before ShowBrowseState because editing_ must still be true: otherwise the refilled boxes
    // would start a new edit.
    mapper_->revert();
    ShowBrowseState();
}

void Callers::DeleteClicked() {
    if (!model_)
        return;
    if (MsgBox(tr("Are you sure you want to delete this record?"), Buttons::YesNo, Icon::Question, tr("Delete Record"),
               1, this) != Answer::Yes)
        return;
    const int row = CurrentRow();
    if (row < 0 || row >= model_->rowCount()) {
        MsgBox(tr("No record is selected."), Buttons::Ok, Icon::None, {}, 1, this);
        return;
    }
    // With manual submit this just marks the row; submitAll deletes it.
    model_->removeRow(row);
    if (!model_->submitAll()) {
        const callers::EngineError error = callers::MapEngineError(model_->lastError());
        // Takes the deletion mark off again, or the next save would try to delete the row once
        // more. The error is read out first.
        model_->revertAll();
        MsgBox(error.text, Buttons::Ok, Icon::None, {}, 1, this);
        MoveTo(row);
        tbName->setFocus();
        return;
    }
    // Re-read: the next row now has the deleted one's place.
    EnsureFetched(row);
    if (model_->rowCount() == 0) {
        MsgBox(tr("You must add a new record or quit"), Buttons::Ok, Icon::Exclamation, tr("File is Empty"), 1, this);
        AddClicked();
    } else {
        // Deleting row 3 of ten shows the new row 3; deleting row 9 leaves nine rows and shows row
        // 8.
        MoveTo(std::min(row, model_->rowCount() - 1));
    }
    tbName->setFocus();
}

void Callers::FindClicked() {
    const QString answer =
        util::ShowInputBox(tr("Enter name (or part of name) to find:"), tr("Find Caller"), lastSearchText_, this);
    // An empty answer keeps the previous search text, so Find Next goes on working with it.
    if (answer.isEmpty())
        return;
    lastSearchText_ = answer;
    lblSearchString->setText(tr("Search String: %1").arg(answer));
    FindFrom(std::nullopt);
}

// Goes on from the caller on show, not from the last match, so browsing in between changes where
// the search resumes. With no current row it starts at the beginning.
void Callers::FindNextClicked() {
    if (lastSearchText_.isEmpty() || !model_)
        return;
    const int row = CurrentRow();
    std::optional<QString> after;
    if (row >= 0 && row < model_->rowCount())
        after = model_->record(row).value(KeyColumn).toString();
    FindFrom(after);
}

// Searches for lastSearchText_ after the given key, or from the start without one. FindKey
// returning false means the query failed; true with no key means no match, and then the current
// caller stays on show.
void Callers::FindFrom(const std::optional<QString>& afterKey) {
    if (!model_)
        return;
    moving_ = true;
    std::optional<QString> key;
    callers::EngineError error;
    if (!rowOfKey_->FindKey(lastSearchText_, afterKey, key, error)) {
        moving_ = false;
        MsgBox(error.text, Buttons::Ok, Icon::Exclamation, {}, 1, this);
        return;
    }
    if (key) {
        MoveTo(RowOfKey(*key));
    } else {
        MsgBox(tr("No Match"), Buttons::Ok, Icon::Exclamation, tr("Find Caller"), 1, this);
    }
    moving_ = false;
}

// Opens the browser when lookup is enabled and the store is open, trying once to open it. Success
// is read from the shared state after the call. The dialog then makes a connection of its own.
void ShowCallerBrowser(QWidget* mainWindow) {
    if (app::CurrentSettings().DataEnabled == 0) {
        MsgBox(Callers::tr("Caller Lookup is not enabled.  Select 'Caller Lookup Options' "
                           "from the Options Menu to enable Caller Lookup."),
               Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (!app::State().CallerStoreOpen)
        callers::OpenCallerStore();
    if (!app::State().CallerStoreOpen) {
        MsgBox(Callers::tr("Error Opening Caller Lookup Table"), Buttons::Ok, Icon::Exclamation,
               Callers::tr("Browse Callers"));
        return;
    }
    Callers dialog(mainWindow);
    util::PlaceOverParent(mainWindow, dialog);
    util::ExecModal(dialog);
}

} // namespace callnote::windows
