/*
 * Shows the modal windows a mailroom logon and addressing need: choosing a folder and mailbox,
 * settling an ambiguous name, and picking recipients. Each builds its dialog on the stack, runs it
 * through util::ExecModal and reads the widgets only after OK, so cancelling hands nothing back.
 * People are shown as text, but answers travel as mailbox names or as indexes into the caller's
 * vector. The function at the end hands an instance to the mail layer, which reaches the windows
 * through it.
 */
#include "platform/mailroom/ui/MailroomDialogs.h"

#include "util/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace callnote::platform::mailroom {

using mail::MailPerson;

namespace {

// The UiParam must hold a QWidget* and no other pointer type, since the cast back adjusts nothing;
// zero gives a dialog without a parent.
QWidget* Parent(mail::UiParam ui) {
    return reinterpret_cast<QWidget*>(ui);
}

// For display only. The mailbox in brackets tells apart people who share a display name; callers
// get the choice from item data or the row, not by parsing this text.
QString Entry(const MailPerson& p) {
    return p.displayName + " (" + p.mailbox + ")";
}

// Wires both buttons to the dialog, so ExecModal's result tells OK from Cancel. The box is
// returned so that callers can add buttons to it or disable OK; the dialog owns it.
QDialogButtonBox* OkCancel(QDialog& dialog, const QString& okDoes, const QString& cancelDoes) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName("buttons");
    buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(okDoes);
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(cancelDoes);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace

// `form` goes both ways: it supplies the starting values and the people lookup, and its folder,
// createMine and mailbox are written only after OK. On false they are as the caller left them.
bool MailroomDialogs::Logon(mail::UiParam parent, mail::LogonForm& form) {
    QDialog dialog(Parent(parent));
    dialog.setWindowTitle(QCoreApplication::translate("MailroomDialogs", "Mailroom Logon"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* problem = new QLabel(form.problem, &dialog);
    problem->setObjectName("problem");
    problem->setWordWrap(true);
    problem->setVisible(!form.problem.isEmpty());
    layout->addWidget(problem);

    auto* fields = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    auto* folder = new QLineEdit(form.folder, &dialog);
    folder->setObjectName("folder");
    auto* browse = new QPushButton(QCoreApplication::translate("MailroomDialogs", "&Browse..."), &dialog);
    browse->setObjectName("browse");
    folderRow->addWidget(folder, 1);
    folderRow->addWidget(browse);
    // A row of a layout gets no buddy for its label; without one the label shows its "&".
    auto* folderLabel = new QLabel(QCoreApplication::translate("MailroomDialogs", "Mailroom &folder:"), &dialog);
    folderLabel->setBuddy(folder);
    fields->addRow(folderLabel, folderRow);
    auto* mailbox = new QComboBox(&dialog);
    mailbox->setObjectName("mailbox");
    fields->addRow(QCoreApplication::translate("MailroomDialogs", "&Mailbox:"), mailbox);
    layout->addLayout(fields);

    auto* createMine = new QCheckBox(QCoreApplication::translate("MailroomDialogs", "&Create my mailbox: %1 (%2)")
                                         .arg(form.me.displayName, form.me.mailbox),
                                     &dialog);
    createMine->setObjectName("createMine");
    layout->addWidget(createMine);
    folder->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "The shared folder that holds everyone's mailboxes"));
    browse->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "Picks the mailroom folder from a list"));
    mailbox->setAccessibleDescription(QCoreApplication::translate("MailroomDialogs", "Your mailbox in the mailroom"));
    createMine->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "Makes a mailbox for you in the mailroom"));

    auto* buttons = OkCancel(dialog, QCoreApplication::translate("MailroomDialogs", "Logs on with this mailbox"),
                             QCoreApplication::translate("MailroomDialogs", "Closes without logging on"));
    layout->addWidget(buttons);
    // Another service altogether (the office's servers) is chosen from here too: a kept choice closes
    // this window, and the logon starts again through what the profile now names.
    if (mail::CurrentServiceChooser()) {
        auto* service = buttons->addButton(QCoreApplication::translate("MailroomDialogs", "Mail Ser&vice..."),
                                           QDialogButtonBox::ResetRole);
        service->setObjectName("cmdMailService");
        // In a dialog an auto-default button becomes the default while it has the focus, so Enter
        // would press it; this keeps Enter for OK.
        service->setAutoDefault(false);
        service->setAccessibleDescription(
            QCoreApplication::translate("MailroomDialogs", "Chooses the mail service and its servers"));
        // ResetRole triggers neither accepted nor rejected, so the button needs its own handler.
        // The address is taken as a QWidget* before it becomes a UiParam, because Parent casts it
        // back to exactly that type.
        QObject::connect(service, &QPushButton::clicked, &dialog, [&dialog] {
            if (mail::ChooseMailService(reinterpret_cast<mail::UiParam>(static_cast<QWidget*>(&dialog))))
                dialog.reject();
        });
    }

    // Brings the mailbox list and the state of the buttons in line with the folder text and the
    // check box. It runs on every change of either, so `form.people` is asked again for each edit
    // of the path and must cope with half-typed folders; without a lookup the list is empty.
    auto fill = [&, mailbox, folder, createMine, buttons] {
        // Read before clear() wipes it. The current choice survives a refill if the new folder has
        // it too; once a folder with no mailboxes has emptied the list, the next refill falls back
        // to the mailbox the form came with.
        const QString keep =
            mailbox->currentData().toString().isEmpty() ? form.mailbox : mailbox->currentData().toString();
        mailbox->clear();
        bool mine = false;
        for (const auto& p : form.people ? form.people(folder->text().trimmed()) : std::vector<MailPerson>{}) {
            mailbox->addItem(Entry(p), p.mailbox);
            mine = mine || p.mailbox.compare(form.me.mailbox, Qt::CaseInsensitive) == 0;
        }
        // MatchFixedString ignores case, so a kept "anna" finds "Anna". When nothing matches, the
        // first entry stays current, as QComboBox selects it itself when an empty box is filled.
        const int at = mailbox->findData(keep, Qt::UserRole, Qt::MatchFixedString);
        if (at >= 0)
            mailbox->setCurrentIndex(at);
        // Creating is offered only if the user has a mailbox name and the folder doesn't list it
        // already, in whatever case.
        createMine->setEnabled(!mine && !form.me.mailbox.isEmpty());
        // Unchecking emits toggled, which runs fill again inside this call. That inner run finds
        // the box already clear, so it goes no deeper, and the lines below then set the same state
        // once more.
        if (mine)
            createMine->setChecked(false);
        // With creation ticked the result is the user's own mailbox, so the list has no say. OK
        // needs one of the two: an empty folder with the box clear gives count 0 and OK off, and
        // ticking the box turns it on.
        mailbox->setEnabled(!createMine->isChecked());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(createMine->isChecked() || mailbox->count() > 0);
    };
    // setText emits textChanged too, so a folder picked with Browse refills the list through this
    // same connection.
    QObject::connect(folder, &QLineEdit::textChanged, &dialog, [&] { fill(); });
    QObject::connect(createMine, &QCheckBox::toggled, &dialog, [&] { fill(); });
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        QFileDialog picker(&dialog, QCoreApplication::translate("MailroomDialogs", "Mailroom Folder"), folder->text());
        picker.setFileMode(QFileDialog::Directory);
        picker.setOption(QFileDialog::ShowDirsOnly);
        picker.setOption(QFileDialog::DontUseNativeDialog);
        if (util::ExecModal(picker) == QDialog::Accepted && !picker.selectedFiles().isEmpty())
            folder->setText(picker.selectedFiles().front());
    });
    // The connections above came after the widgets got their first values, so nothing has filled
    // the list yet.
    fill();

    if (util::ExecModal(dialog) != QDialog::Accepted)
        return false;
    // Trimmed as in fill, so the folder returned is the one whose mailboxes were listed.
    form.folder = folder->text().trimmed();
    form.createMine = createMine->isChecked();
    form.mailbox = form.createMine ? form.me.mailbox : mailbox->currentData().toString();
    return true;
}

// Returns an index into `candidates`, or nullopt on cancel. Rows are added in vector order and not
// sorted, so the row number is the index: the second of three people gives 1. Sorting the list
// would break that.
std::optional<std::size_t> MailroomDialogs::PickName(mail::UiParam parent, const QString& typed,
                                                     const std::vector<MailPerson>& candidates) {
    QDialog dialog(Parent(parent));
    dialog.setWindowTitle(QCoreApplication::translate("MailroomDialogs", "Check Names"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("MailroomDialogs", "More than one person matches \"%1\". Choose one:").arg(typed),
        &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName("candidates");
    list->setAccessibleName(QCoreApplication::translate("MailroomDialogs", "Matching people"));
    list->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "The people whose names match what you typed"));
    for (const auto& p : candidates)
        list->addItem(Entry(p));
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = OkCancel(dialog, QCoreApplication::translate("MailroomDialogs", "Takes the selected person"),
                             QCoreApplication::translate("MailroomDialogs", "Closes without choosing anyone"));
    layout->addWidget(buttons);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog,
                     [&](int row) { buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    // An empty list has no current row (-1), so accepting it also gives nullopt instead of a huge
    // index from the cast.
    if (util::ExecModal(dialog) != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return std::size_t(list->currentRow());
}

// Returns indexes into `people` in the order of the recipients list. OK with no recipients gives
// an empty vector, which differs from the nullopt of a cancel.
std::optional<std::vector<std::size_t>> MailroomDialogs::Address(mail::UiParam parent, const QString& caption,
                                                                 const QString& label,
                                                                 const std::vector<MailPerson>& people) {
    QDialog dialog(Parent(parent));
    dialog.setWindowTitle(caption.isEmpty() ? QCoreApplication::translate("MailroomDialogs", "Address Book") : caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* lists = new QHBoxLayout;
    auto* all = new QListWidget(&dialog);
    all->setObjectName("people");
    all->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (std::size_t i = 0; i < people.size(); ++i) {
        auto* item = new QListWidgetItem(Entry(people[i]), all);
        // The index travels with the item because rows in the recipients list don't follow the
        // order of `people`.
        item->setData(Qt::UserRole, qulonglong(i));
    }
    all->setAccessibleName(QCoreApplication::translate("MailroomDialogs", "Address book"));
    all->setAccessibleDescription(QCoreApplication::translate("MailroomDialogs", "Everyone you can send to"));
    // The first person is picked already, so the add button works at once.
    if (all->count() > 0)
        all->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    lists->addWidget(all, 1);
    auto* middle = new QVBoxLayout;
    auto* add =
        new QPushButton(label.isEmpty() ? QCoreApplication::translate("MailroomDialogs", "&To ->") : label, &dialog);
    add->setObjectName("add");
    auto* remove = new QPushButton(QCoreApplication::translate("MailroomDialogs", "&Remove"), &dialog);
    remove->setObjectName("remove");
    add->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "Adds the selected people to the recipients"));
    remove->setAccessibleDescription(
        QCoreApplication::translate("MailroomDialogs", "Takes the selected people off the recipients"));
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    lists->addLayout(middle);
    auto* chosen = new QListWidget(&dialog);
    chosen->setObjectName("chosen");
    chosen->setAccessibleName(QCoreApplication::translate("MailroomDialogs", "Recipients"));
    chosen->setAccessibleDescription(QCoreApplication::translate("MailroomDialogs", "The people the message goes to"));
    lists->addWidget(chosen, 1);
    layout->addLayout(lists);
    layout->addWidget(
        OkCancel(dialog, QCoreApplication::translate("MailroomDialogs", "Takes these recipients"),
                 QCoreApplication::translate("MailroomDialogs", "Closes without changing the recipients")));

    // Copies rows over and leaves the originals, so a removed person can be added again.
    // Duplicates are found by index, not text: two entries that read the same still count as two
    // people.
    auto addSelected = [&] {
        // In the order the rows were picked, each person once.
        for (QListWidgetItem* item : all->selectedItems()) {
            const auto index = item->data(Qt::UserRole);
            bool there = false;
            for (int r = 0; r < chosen->count() && !there; ++r)
                there = chosen->item(r)->data(Qt::UserRole) == index;
            if (!there) {
                auto* copy = new QListWidgetItem(item->text(), chosen);
                copy->setData(Qt::UserRole, index);
            }
        }
        all->clearSelection();
    };
    QObject::connect(add, &QPushButton::clicked, &dialog, addSelected);
    // Rows selected earlier are dropped first, so a double click adds just the person under it.
    QObject::connect(all, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
        all->clearSelection();
        item->setSelected(true);
        addSelected();
    });
    // Deleting a QListWidgetItem takes it out of its list; selectedItems() returns a separate list
    // of pointers, so the loop isn't disturbed.
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] { qDeleteAll(chosen->selectedItems()); });

    if (util::ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::size_t> out;
    // With Anna, Ben and Cara as 0, 1 and 2, adding Cara and then Anna returns {2, 0}.
    for (int r = 0; r < chosen->count(); ++r)
        out.push_back(std::size_t(chosen->item(r)->data(Qt::UserRole).toULongLong()));
    return out;
}

} // namespace callnote::platform::mailroom

namespace callnote::mail {
// Ownership of the dialogs passes to the mail layer with the unique_ptr.
void InstallMailDialogs() {
    SetMailDialogs(std::make_unique<platform::mailroom::MailroomDialogs>());
}
} // namespace callnote::mail
