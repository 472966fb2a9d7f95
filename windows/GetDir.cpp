/*
 * Lets the user walk the folder tree and pick one directory, which SelectDirectory returns as
 * text. path_ is the state the rest follows: a double click, OK on another highlighted entry, a
 * drive choice and the new-folder dialog all go through SetPath, which checks the directory and
 * then rebuilds both lists. SetPath leaves the drive list alone; SetDrive is the separate step
 * that matches it to a path. answer_ takes path_ when OK accepts and is otherwise empty, which is
 * how a caller recognises Cancel.
 */
#include "windows/GetDir.h"

#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/GetDir2.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

namespace callnote::windows {
namespace {

using util::Twips;

// Makes the path absolute and folds dots and doubled slashes, so "/a/b/../c/" becomes "/a/c". An
// empty path comes out as the working directory. Symbolic links are not resolved.
QString Clean(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

void ShowDirectory(QLabel& label, const QString& path) {
    label.setText(label.fontMetrics().elidedText(path, Qt::ElideMiddle, label.contentsRect().width()));
    label.setToolTip(path);
    label.setAccessibleName(path);
}

GetDir::GetDir(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetDir"));
    setWindowTitle(tr("Select Directory"));
    setFixedSize(Twips(7110), Twips(3465));

    Label1 = new QLabel(tr("Select a Directory"), this);
    util::PlaceTwips(Label1, 330, 195, 6720, 255);
    Label4 = new QLabel(tr("SELECTION:"), this);
    util::PlaceTwips(Label4, 330, 540, 1260, 255);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    util::PlaceTwips(Label2, 1590, 525, 3375, 255);
    flFiles = new QListWidget(this);
    flFiles->setObjectName(QStringLiteral("flFiles"));
    flFiles->setSelectionMode(QAbstractItemView::NoSelection);
    flFiles->setFocusPolicy(Qt::NoFocus);
    util::PlaceTwips(flFiles, 330, 870, 1875, 2370);
    Dir1 = new QTreeWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setHeaderHidden(true);
    Dir1->setRootIsDecorated(false);
    Dir1->setItemsExpandable(false);
    Dir1->setIndentation(Twips(150));
    // Every level is always open: no branch arrows.
    Dir1->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    util::PlaceTwips(Dir1, 2520, 870, 2415, 1830);
    Dir1->setAccessibleName(tr("Directories"));
    flFiles->setAccessibleName(tr("Files"));
    Label3 = new QLabel(tr("Dri&ves:"), this);
    util::PlaceTwips(Label3, 2535, 2760, 2430, 225);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    util::PlaceTwips(Drive1, 2520, 2970, 2415, 315);
    Label3->setBuddy(Drive1);
    cbOK[0] = new QPushButton(tr("&OK"), this);
    cbOK[0]->setObjectName(QStringLiteral("cbOK0"));
    util::PlaceTwips(cbOK[0], 5220, 870, 1215, 375);
    cbOK[1] = new QPushButton(tr("&Cancel"), this);
    cbOK[1]->setObjectName(QStringLiteral("cbOK1"));
    util::PlaceTwips(cbOK[1], 5220, 1350, 1215, 375);
    cbDirectory = new QPushButton(tr("Create &Directory"), this);
    cbDirectory->setObjectName(QStringLiteral("cbDirectory"));
    util::PlaceTwips(cbDirectory, 5220, 1950, 1575, 375);
    // Dialog buttons are auto-default unless told otherwise, and a focused one would then take
    // Enter away from OK.
    for (QPushButton* b : {cbOK[0], cbOK[1], cbDirectory})
        b->setAutoDefault(false);
    cbOK[0]->setDefault(true);
    Dir1->setAccessibleDescription(tr("The folders on the way to the selection and inside it"));
    flFiles->setAccessibleDescription(tr("The files in the selected folder"));
    Drive1->setAccessibleDescription(tr("The drive or mounted volume to look in"));
    cbOK[0]->setAccessibleDescription(tr("Opens the highlighted folder, or picks the one shown"));
    cbOK[1]->setAccessibleDescription(tr("Closes without picking a folder"));
    cbDirectory->setAccessibleDescription(tr("Makes a new folder inside the selection"));

    connect(cbOK[0], &QPushButton::clicked, this, &GetDir::OkClicked);
    connect(cbOK[1], &QPushButton::clicked, this, &GetDir::CancelClicked);
    // The new-folder dialog moves this picker itself when it succeeds, so its result needs no
    // handling here.
    connect(cbDirectory, &QPushButton::clicked, this, [this] {
        GetDir2 create(*this);
        util::ExecModal(create);
        cbOK[0]->setFocus();
    });
    // A double click opens an entry; a single click only highlights it, for OK to open.
    connect(Dir1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { SetPath(item->data(0, Qt::UserRole).toString()); });
    // activated fires for the user's choices but not for setCurrentIndex, so SetDrive can change
    // the box without coming back through DriveChosen.
    connect(Drive1, &QComboBox::activated, this, &GetDir::DriveChosen);

    // FillDrives clears the box, so it has to run before SetDrive selects the starting volume.
    FillDrives();
    SetPath(QDir::currentPath());
    SetDrive(path_);
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

void GetDir::FillDrives() {
    Drive1->clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString root = v.rootPath();
        const QString name = v.displayName();
        // The text may carry the volume's name, as in "/media/disk  [Backup]", but the item data
        // is the bare root path, which findData and DriveChosen rely on.
        Drive1->addItem(name.isEmpty() || name == root ? root : root + QStringLiteral("  [") + name + QLatin1Char(']'),
                        root);
    }
    // In a chroot or some containers the top of the tree is no mount of its own, yet it is always a
    // place to go.
    const QString top = QDir::rootPath();
    if (Drive1->findData(top) < 0)
        Drive1->insertItem(0, top, top);
}

bool GetDir::SetPath(const QString& path) {
    const QString clean = Clean(path);
    QDir dir(clean);
    // The checks come before any member or list changes, so a false return leaves the picker as it
    // was.
    if (clean.isEmpty() || !dir.exists() || !QFileInfo(clean).isReadable())
        return false;
    path_ = clean;
    ShowDirectory(*Label2, path_);

    flFiles->clear();
    flFiles->addItems(dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase));

    Dir1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [](QTreeWidgetItem* item, const QIcon& icon, const QString& name, const QString& full) {
        item->setIcon(0, icon);
        item->setText(0, name);
        item->setData(0, Qt::UserRole, full);
        // A long folder name is cut at the list's edge; the whole path is in its tool tip.
        item->setToolTip(0, full);
        return item;
    };
    // The ancestors form one nested chain: "/home/ann" gives "/", then "/home" inside it, then
    // "/home/ann". For "/" itself the split yields no parts and the root entry stays current.
    QTreeWidgetItem* current = add(new QTreeWidgetItem(Dir1), open, QStringLiteral("/"), QStringLiteral("/"));
    QString walked;
    for (const QString& part : path_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        current = add(new QTreeWidgetItem(current), open, part, walked);
    }
    const QStringList children =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        add(new QTreeWidgetItem(current), closed, child, dir.filePath(child));
    Dir1->expandAll();
    // With the entry for path_ highlighted, OK picks this directory unless the user moves the
    // highlight. OkClicked compares full paths, so the last walked path must equal path_.
    Dir1->setCurrentItem(current);
    return true;
}

void GetDir::SetDrive(const QString& path) {
    const QString root = QStorageInfo(path).rootPath();
    int index = Drive1->findData(root);
    // A volume missing from the list, such as one mounted after FillDrives ran, is appended and
    // selected. With no root found the index stays -1 and the box shows no selection.
    if (index < 0 && !root.isEmpty()) {
        Drive1->addItem(root, root);
        index = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(index);
}

void GetDir::DriveChosen(int index) {
    // A volume that cannot be read leaves the lists where they were.
    if (!SetPath(Drive1->itemData(index).toString()))
        SetDrive(path_);
    Dir1->setFocus();
}

void GetDir::OkClicked() {
    const QTreeWidgetItem* item = Dir1->currentItem();
    // The text is copied out because SetPath clears the tree and deletes the item it came from.
    const QString highlighted = item ? item->data(0, Qt::UserRole).toString() : path_;
    // With "/home" current and "/home/ann" highlighted, the first OK opens "/home/ann" and the
    // dialog stays; the second finds highlight and path_ equal and accepts. A folder that cannot
    // be opened leaves the lists and the dialog in place.
    if (highlighted != path_) {
        SetPath(highlighted);
        return;
    }
    answer_ = path_;
    accept();
}

void GetDir::CancelClicked() {
    answer_.clear();
    reject();
}

void GetDir::showEvent(QShowEvent* event) {
    // The base class may position the dialog on show, so the centring has to follow it.
    QDialog::showEvent(event);
    util::CenterForm(*this, 3);
}

QString SelectDirectory(const QString& title, const QString& prompt, const QString& startDirectory, QWidget* parent) {
    GetDir picker(parent);
    // A start directory that cannot be listed leaves the picker in the working directory the
    // constructor tried first.
    if (!startDirectory.isEmpty())
        picker.SetPath(startDirectory);
    if (!title.isEmpty())
        picker.setWindowTitle(title);
    if (!prompt.isEmpty())
        picker.Label1->setText(prompt);
    picker.ClearAnswer();
    // SetPath above did not touch the drive list, so it is matched here to wherever the picker
    // ended up.
    picker.SetDrive(picker.Path());
    util::ExecModal(picker);
    return picker.Answer();
}

} // namespace callnote::windows
