#pragma once

// The recipient pick list editor: names typed or picked from the address book, kept in alphabetical
// order and saved to recips.lst after every change, so that Done has nothing left to save.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace callnote::windows {

class frmRecipients : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipients(QWidget* parent = nullptr);

    QLineEdit* txtRecipient;
    QListWidget* lstRecipients;
    QPushButton* cmdAdd;
    QPushButton* cmdAddressBook;
    QPushButton* cmdRemove;
    QPushButton* cmdDone;

    // The list's entries in their (alphabetical) order.
    QStringList Entries() const;

private:
    void AddEntry(const QString& name);
    void SaveRecipientList();
    void cmdAdd_Click();
    void cmdAddressBook_Click();
    void cmdRemove_Click();
};

// Options › Recipient Pick List...: shows the dialog over `parent`, modal. When it returns, the file holds
// the edited list: the main window reloads its drop-down with util::LoadRecipientList().
void ShowRecipients(QWidget* parent);

} // namespace callnote::windows
