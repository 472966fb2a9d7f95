#include "windows/frmLogOptions.h"

#include "app/Settings.h"
#include "logs/MessageLog.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace callnote::windows {
namespace {

// Takes twips relative to the parent and returns the same pointer with its own type, so a control
// can be created, placed and assigned to its member in one expression.
template <typename W> W* Place(W* w, int left, int top, int width, int height) {
    w->setGeometry(util::TwipsRect(left, top, width, height));
    return w;
}

// The parent owns the label, so a caller may drop the returned pointer, as the two hint labels do.
QLabel* Label(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

const char* const PathHint = QT_TRANSLATE_NOOP("frmLogOptions", "(Include Full Path and File Name)");

} // namespace

frmLogOptions::frmLogOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogOptions"));
    setWindowTitle(tr("Message Logging Options"));
    setFixedSize(util::Twips(6915), util::Twips(3600));

    auto* about = Place(Label(this,
                              tr("Callnote can log messages that you send to others and messages that you "
                                 "receive to comma-delimited text files.  The log files can be read by "
                                 "most word processors, databases or spreadsheet programs.  Received "
                                 "messages are logged when the message is deleted so that your notes and "
                                 "follow-up activities are saved."),
                              "lblExplain"),
                        120, 60, 5430, 1515);
    // Reaching to the buttons and down to the first check box: wider Linux fonts need the room.
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chLogSentMessages = Place(new QCheckBox(tr("&Log Messages Sent to Others"), this), 240, 1590, 4200, 285);
    chLogSentMessages->setObjectName(QStringLiteral("chLogSentMessages"));
    auto* sentLabel = Place(Label(this, tr("Log &File:"), "lblLogFile"), 480, 1950, 870, 255);
    txtLogFile = Place(new QLineEdit(this), 1380, 1905, 4020, 300);
    txtLogFile->setObjectName(QStringLiteral("txtLogFile"));
    sentLabel->setBuddy(txtLogFile);
    Place(Label(this, tr(PathHint), "lblLogFileHint"), 1380, 2220, 4020, 255);

    chLogRcvdMessages = Place(new QCheckBox(tr("Log &Received Messages When Deleted"), this), 240, 2535, 4200, 285);
    chLogRcvdMessages->setObjectName(QStringLiteral("chLogRcvdMessages"));
    auto* rcvdLabel = Place(Label(this, tr("L&og File:"), "lblRcvdLogFile"), 480, 2895, 870, 255);
    txtRcvdLogFile = Place(new QLineEdit(this), 1380, 2850, 4020, 300);
    txtRcvdLogFile->setObjectName(QStringLiteral("txtRcvdLogFile"));
    rcvdLabel->setBuddy(txtRcvdLogFile);
    Place(Label(this, tr(PathHint), "lblRcvdLogFileHint"), 1380, 3165, 4020, 255);

    const QString captions[2] = {tr("&OK"), tr("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdAction[i] = Place(new QPushButton(captions[i], this), 5610, 150 + i * 480, 1110, 375);
        cmdAction[i]->setObjectName(QStringLiteral("cmdAction%1").arg(i));
        cmdAction[i]->setAutoDefault(false);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    cmdAction[0]->setDefault(true); // Esc is the dialog's own reject: the same as Cancel
    chLogSentMessages->setAccessibleDescription(tr("Writes every phone message you send to a log file"));
    txtLogFile->setAccessibleDescription(tr("The file that logs the messages you send"));
    chLogRcvdMessages->setAccessibleDescription(
        tr("Writes a phone message you receive to a log file when it is deleted"));
    txtRcvdLogFile->setAccessibleDescription(tr("The file that logs the messages you receive"));
    cmdAction[0]->setAccessibleDescription(tr("Keeps these log options"));
    cmdAction[1]->setAccessibleDescription(tr("Closes without changing the log options"));

    Form_Load();
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

void frmLogOptions::Form_Load() {
    const auto& s = app::CurrentSettings();
    chLogSentMessages->setChecked(logs::LogSwitchOn(s.LogEnabled));
    txtLogFile->setText(s.LogFile);
    chLogRcvdMessages->setChecked(logs::LogSwitchOn(s.RcvdLogEnabled));
    txtRcvdLogFile->setText(s.RcvdLogFile);
}

// Index 0 saves; any other index cancels before the settings are touched.
void frmLogOptions::cmdAction_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    auto& s = app::CurrentSettings();
    s.LogEnabled = chLogSentMessages->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The file name is stored as typed even when its log is switched off, so switching the log on
    // later finds the earlier name.
    s.LogFile = txtLogFile->text();
    s.RcvdLogEnabled = chLogRcvdMessages->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    s.RcvdLogFile = txtRcvdLogFile->text();
    app::WriteSetting(app::Keys::LogFile, s.LogFile);
    app::WriteSetting(app::Keys::LogEnabled, s.LogEnabled);
    app::WriteSetting(app::Keys::RcvdLogFile, s.RcvdLogFile);
    app::WriteSetting(app::Keys::RcvdLogEnabled, s.RcvdLogEnabled);
    // Accepting comes last, so a caller that sees the dialog accepted finds the settings already
    // updated.
    accept();
}

bool ShowLogOptions(QWidget* parent) {
    frmLogOptions dialog(parent);
    util::PlaceOverParent(parent, dialog);
    return util::ExecModal(dialog) == QDialog::Accepted;
}

} // namespace callnote::windows
