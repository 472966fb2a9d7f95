#pragma once

// "Browse Callers": pages through the stored callers, finds them by part of the name, adds, corrects and
// deletes them, through a connection of its own to CNOTE.MDB while the store's connection stays open.

#include "util/ui/BusyCursor.h"

#include <QDialog>
#include <QFrame>
#include <memory>
#include <optional>

class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTimer;
class QToolButton;

namespace callnote::callers {
class BrowseQueries;
}

namespace callnote::windows {

// The record navigator: first, previous, next and last arrows around a caption.
class RecordNavigator : public QFrame {
    Q_OBJECT
public:
    RecordNavigator(const QString& caption, QWidget* parent);
    QToolButton* First() const { return first_; }
    QToolButton* Previous() const { return previous_; }
    QToolButton* Next() const { return next_; }
    QToolButton* Last() const { return last_; }

private:
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
};

class Callers : public QDialog {
    Q_OBJECT
public:
    explicit Callers(QWidget* parent = nullptr);
    ~Callers() override;

    bool Editing() const { return editing_; }
    const QString& LastSearchText() const { return lastSearchText_; }

    QPushButton *cbAdd, *cbUpdate, *cbDelete, *cbCancel, *cbPrevious, *cbNext, *cbQuit, *cbFind, *cbFindNext;
    QLabel* lblSearchString;
    QLineEdit *tbName, *tbCompany, *tbPhone;
    RecordNavigator* Data1;
    QTimer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Esc: Cancel in the edit state, Quit in the browse state.
    void EscapePressed();
    void OpenCallerTable();
    void ShowBrowseState();
    void ShowEditState();
    void BoxChanged();

    void AddClicked();
    void UpdateClicked();
    void CancelClicked();
    void DeleteClicked();
    void FindClicked();
    void FindNextClicked();
    void PreviousClicked();
    void NextClicked();

    // Every move of the cursor goes through here: the boxes change without leaving the browse state.
    void MoveTo(int row);
    void MoveToLast();
    int CurrentRow() const;
    // Fetches rows until `row` is loaded or the table has no more.
    void EnsureFetched(int row);
    // The row the key has, or would have, in the cursor's order.
    int RowOfKey(const QString& key);
    void FindFrom(const std::optional<QString>& afterKey);

    QString connection_;
    QSqlTableModel* model_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
    std::unique_ptr<callers::BrowseQueries> rowOfKey_;
    std::optional<util::BusyCursor> busy_;
    bool editing_ = false;
    bool moving_ = false;
    QString lastSearchText_;
    int newRow_ = -1;     // the row Add started, -1 when none
    int addFromRow_ = -1; // the row that was current when Add was pressed
};

// Opening the browser from the main window's Options menu: checks that caller search is on and the store
// open (opening it if needed), then shows the browser modally over `mainWindow`.
void ShowCallerBrowser(QWidget* mainWindow);

} // namespace callnote::windows
