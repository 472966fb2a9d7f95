/*
 * Asks for a name, creates that directory and moves the picker into it. The picker supplies the
 * parent directory through Path() and is moved through SetPath and SetDrive before the dialog
 * accepts. A refused name or a failed creation shows a message and keeps the dialog open with the
 * text still in the box.
 */
#include "windows/GetDir2.h"

#include "util/Prompt.h"
#include "util/ui/Placement.h"
#include "windows/GetDir.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace callnote::windows {
namespace {

using util::Twips;

// Today's fonts are wider than the ones the layout was made for: a caption label grows to its text and
// the control beside it gives up the room.
void FitBeside(QLabel* label, QWidget* beside) {
    const int need = label->sizeHint().width();
    if (need <= label->width())
        return;
    label->resize(need, label->height());
    const int left = label->geometry().right() + 6;
    // The control moves right and narrows, keeping its right edge to within a pixel: one spanning
    // 119 to 307 with left at 121 becomes 186 wide and ends at 306. It never gets narrower than 40
    // pixels.
    if (left > beside->x()) {
        const QRect g = beside->geometry();
        beside->setGeometry(left, g.y(), std::max(g.right() - left, 40), g.height());
    }
}

} // namespace

// Holds a reference to the picker, which must outlive this dialog.
GetDir2::GetDir2(GetDir& picker) : QDialog(&picker), picker_(picker) {
    setObjectName(QStringLiteral("GetDir2"));
    setWindowTitle(tr("Create Directory"));
    setFixedSize(Twips(4770), Twips(1800));
    Label1 = new QLabel(tr("Current Directory:"), this);
    util::PlaceTwips(Label1, 240, 240, 1575, 255);
    laDirectory = new QLabel(this);
    laDirectory->setObjectName(QStringLiteral("laDirectory"));
    util::PlaceTwips(laDirectory, 1785, 240, 2835, 255);
    Label3 = new QLabel(tr("&Name:"), this);
    util::PlaceTwips(Label3, 240, 660, 555, 255);
    tbName = new QLineEdit(this);
    tbName->setObjectName(QStringLiteral("tbName"));
    util::PlaceTwips(tbName, 840, 600, 2475, 375);
    Label3->setBuddy(tbName);
    Command1[0] = new QPushButton(tr("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command10"));
    util::PlaceTwips(Command1[0], 1800, 1260, 1215, 375);
    Command1[1] = new QPushButton(tr("&Cancel"), this);
    Command1[1]->setObjectName(QStringLiteral("Command11"));
    util::PlaceTwips(Command1[1], 3240, 1260, 1215, 375);
    Command1[0]->setAutoDefault(false);
    Command1[1]->setAutoDefault(false);
    Command1[0]->setDefault(true);
    tbName->setAccessibleDescription(tr("The name of the new folder"));
    Command1[0]->setAccessibleDescription(tr("Makes the folder"));
    Command1[1]->setAccessibleDescription(tr("Closes without making a folder"));
    FitBeside(Label1, laDirectory);
    FitBeside(Label3, tbName);
    // The path is shortened to the label's width, so this waits until FitBeside has settled it.
    ShowDirectory(*laDirectory, picker.Path());
    connect(Command1[0], &QPushButton::clicked, this, &GetDir2::OkClicked);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

void GetDir2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    util::CenterForm(*this, 3);
}

void GetDir2::OkClicked() {
    // The label shows the directory in upper case; the real name is the picker's.
    QString current = picker_.Path();
    // The root already ends in a slash; "/home" needs one added before a name can follow.
    if (!current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    QString name = tbName->text();
    // Tests just the typed text, so a current directory with spaces in its own path is accepted.
    if (name.contains(QLatin1Char(' '))) {
        util::MsgBox(tr("Directory Cannot Contain Embedded Spaces"), util::Buttons::Ok, util::Icon::Question,
                     tr("Create Directory Error"), 1, this);
        return;
    }
    // "new" under "/home" becomes "/home/new", while "/tmp/new" is taken as it stands.
    if (!name.startsWith(QLatin1Char('/')))
        name = current + name;
    // Creates a single level, so the parent must exist. An existing directory counts as failure,
    // and so does an empty name, which resolves to the current directory.
    if (!QDir().mkdir(name)) {
        util::MsgBox(tr("Unable to Create Directory"), util::Buttons::Ok, util::Icon::Information,
                     tr("Create Directory Error"), 1, this);
        return;
    }
    picker_.SetPath(name);
    // A name typed from the root can lie on another volume, so the drive list is matched too.
    picker_.SetDrive(name);
    accept();
}

} // namespace callnote::windows
