#include "windows/About.h"

#include "app/Settings.h"
#include "util/ui/Drawing.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace callnote::windows {
namespace {
const QString VersionText = QStringLiteral("3.0");
} // namespace

About::About(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(app::ProgramTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(util::Twips(5520), util::Twips(2265));
    util::ApplyFixedLook(*this);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    const int side = util::Scaled(32);
    icon->setPixmap(DrawWindowIcon(false).pixmap(QSize(side, side), devicePixelRatioF()));
    icon->setGeometry(util::Scaled(32), util::Scaled(24), side, side);

    labels_[0] = new QLabel(QStringLiteral("MAPI ") + app::ProgramTitle + QLatin1Char(' ') + VersionText, this);
    QFont bold = labels_[0]->font();
    bold.setBold(true);
    labels_[0]->setFont(bold);
    labels_[0]->setGeometry(util::TwipsRect(1215, 480, 2685, 360));
    // The further lines reach to the frame's inner edge, the last one down to its foot, so that they
    // fit in the wider fonts of Linux desktops.
    labels_[1] = new QLabel(tr("Phone messages by office mail"), this);
    labels_[1]->setGeometry(util::TwipsRect(1215, 900, 2835, 300));
    labels_[2] = new QLabel(tr("Made by the Callnote developers"), this);
    labels_[2]->setGeometry(util::TwipsRect(1215, 1260, 2835, 720));
    for (int i = 0; i < 3; ++i) {
        labels_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        labels_[i]->setWordWrap(true);
        labels_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    command1_ = new QPushButton(tr("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(util::TwipsRect(4410, 375, 915, 360));
    command1_->setDefault(true);
    // OK is also the cancel button: Escape and the close box end the box the same way.
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    command1_->setAccessibleDescription(tr("Closes this box"));
    GroupFramedControls(*this, QRect(util::Scaled(20), util::Scaled(12), util::Scaled(258), util::Scaled(128)),
                        tr("About Callnote"), tr("The program's name, version and makers"));
}

void About::paintEvent(QPaintEvent*) {
    QPainter p(this);
    util::DrawFrame3D(p, 20, 12, 258, 128);
}

} // namespace callnote::windows
