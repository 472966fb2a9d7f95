#include "windows/frmRecipients.h"

#include "app/State.h"
#include "mail/Mapi.h"
#include "util/RecipientList.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace callnote::windows {
namespace {

template <typename W> W* Place(W* w, int left, int top, int width, int height, const char* name) {
    w->setGeometry(util::TwipsRect(left, top, width, height));
    w->setObjectName(QLatin1String(name));
    return w;
}

// The buttons share one column, so just the top varies. It starts at 3390, 150 twips right of the
// list's edge at 120 + 3120 = 3240.
QPushButton* Button(QWidget* parent, const QString& caption, int top, const char* name) {
    auto* b = Place(new QPushButton(caption, parent), 3390, top, 1290, 360, name);
    // Otherwise a focused button would become the default and take Enter; this way Enter stays
    // with cmdAdd, which the constructor makes the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmRecipients::frmRecipients(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Recipient List"));
    setObjectName(QStringLiteral("frmRecipients"));
    setFixedSize(util::Twips(4800), util::Twips(2880));

    Place(new QLabel(tr("Enter Names of Mail Recipients for Pick List"), this), 120, 105, 4560, 255, "lblTitle");
    auto* nameLabel = Place(new QLabel(tr("&Recipient Name:"), this), 120, 420, 3120, 255, "lblName");
    txtRecipient = Place(new QLineEdit(this), 120, 675, 3120, 315, "txtRecipient");
    nameLabel->setBuddy(txtRecipient);
    lstRecipients = Place(new QListWidget(this), 120, 1080, 3120, 1650, "lstRecipients");
    lstRecipients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstRecipients->setAccessibleName(tr("Recipient pick list"));

    cmdAdd = Button(this, tr("&Add"), 660, "cmdAdd");
    cmdAddressBook = Button(this, tr("Address &Book"), 1080, "cmdAddressBook");
    cmdRemove = Button(this, tr("&Remove"), 1500, "cmdRemove");
    cmdDone = Button(this, tr("&Done"), 2370, "cmdDone");
    // Enter in the name box adds the name; Esc closes like Done, which has nothing to save.
    cmdAdd->setDefault(true);
    txtRecipient->setAccessibleDescription(tr("A name to add to the pick list"));
    lstRecipients->setAccessibleDescription(tr("The names offered in the main window's pick list"));
    cmdAdd->setAccessibleDescription(tr("Adds the name to the pick list"));
    cmdAddressBook->setAccessibleDescription(tr("Adds names from the address book"));
    cmdRemove->setAccessibleDescription(tr("Removes the selected names from the pick list"));
    cmdDone->setAccessibleDescription(tr("Closes the pick list editor"));
    connect(cmdAdd, &QPushButton::clicked, this, &frmRecipients::cmdAdd_Click);
    connect(cmdAddressBook, &QPushButton::clicked, this, &frmRecipients::cmdAddressBook_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmRecipients::cmdRemove_Click);
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::accept);

    for (const auto& name : util::LoadRecipientList())
        AddEntry(name);
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

QStringList frmRecipients::Entries() const {
    QStringList out;
    for (int i = 0; i < lstRecipients->count(); ++i)
        out << lstRecipients->item(i)->text();
    return out;
}

// The list is kept sorted by inserting each entry at its place, not by the widget's own sorting, so
// that the order is the pick list's collation.
void frmRecipients::AddEntry(const QString& name) {
    const QStringList current = Entries();
    // upper_bound gives the place after any equal names, so duplicates are kept and a later one
    // goes below. With Ann, Bob, Cal in the list, a second Bob gets row 2, before Cal. A name that
    // sorts last gets the row equal to the count, which appends it.
    const auto at = std::upper_bound(current.begin(), current.end(), name, util::RecipientLessThan);
    lstRecipients->insertItem(int(at - current.begin()), name);
}

void frmRecipients::SaveRecipientList() {
    // The util:: prefix is needed: inside the class the bare name finds this member, which takes
    // no list.
    util::SaveRecipientList(Entries());
}

void frmRecipients::cmdAdd_Click() {
    const QString name = txtRecipient->text();
    // An empty box adds and saves nothing; the focus just returns to it.
    if (name.isEmpty()) {
        txtRecipient->setFocus();
        return;
    }
    AddEntry(name);
    txtRecipient->clear();
    txtRecipient->setFocus();
    SaveRecipientList();
}

void frmRecipients::cmdAddressBook_Click() {
    mail::ULONG count = 0;
    std::vector<mail::MapiRecipDesc> recips;
    mail::Mapi().MAPIAddress(app::State().MailSession, 0, QString(), 1, QString(), count, recips, 0, 0);
    // The loop is bounded by the smaller of the reported count and the vector's real size, so a
    // count of 3 with 2 elements reads 2. The template argument is spelled out because the two
    // values can differ in type. With a count of 0 nothing is added and the save rewrites the same
    // list.
    const auto picked = std::min<std::size_t>(count, recips.size());
    for (std::size_t i = 0; i < picked; ++i)
        AddEntry(recips[i].Name);
    SaveRecipientList();
    txtRecipient->setFocus();
}

void frmRecipients::cmdRemove_Click() {
    // Runs from the bottom up because taking a row moves the later ones up. With rows 1 and 2
    // selected, taking 2 first leaves 1 in place; going down, old row 2 would become row 1 and be
    // skipped. takeItem() passes ownership to the caller, hence the delete.
    for (int i = lstRecipients->count() - 1; i >= 0; --i) {
        if (lstRecipients->item(i)->isSelected())
            delete lstRecipients->takeItem(i);
    }
    txtRecipient->setFocus();
    SaveRecipientList();
}

// The dialog's result is ignored, because closing it decides nothing about the list.
void ShowRecipients(QWidget* parent) {
    frmRecipients dialog(parent);
    util::PlaceOverParent(parent, dialog);
    util::ExecModal(dialog);
}

} // namespace callnote::windows
