/*
 * Lets the user switch caller search on or off and choose the folder of its database. The
 * constructor fills the controls from the settings, and Browse alters only the text field, so
 * nothing takes effect before OK. OkClicked then works in a fixed order: it checks the data access
 * files, sets the database path, creates or reopens the database, and writes the settings file
 * last. A step that fails or is declined ends in SwitchOff, which turns the search off and leaves
 * the dialog open; only a full pass closes it with accept.
 */
#include "windows/frmDataOptions.h"

#include "app/Settings.h"
#include "app/State.h"
#include "callers/CallerDatabase.h"
#include "callers/CallerStore.h"
#include "platform/Profile.h"
#include "util/Ini.h"
#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/GetDir.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace callnote::windows {
namespace {

using util::Answer;
using util::Buttons;
using util::Icon;
using util::MsgBox;
using util::Twips;

QString Section(const app::SettingKey& k) {
    return QString::fromLatin1(k.section);
}
QString Key(const app::SettingKey& k) {
    return QString::fromLatin1(k.key);
}

// Turns /data into /data/ and leaves /data/ alone. An empty string becomes /, the root directory,
// which is why OkClicked tests for an empty field before calling this.
QString WithSlash(QString d) {
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// A failed step of OK, shown before caller search is switched off.
struct StepFailed {
    // The finished, translated message; the handler in OkClicked shows it as it is.
    QString text;
};

// Turns a failed write into an exception, so the steps in OkClicked can follow one another without
// testing each result. Call it only inside that try block.
void Write(const app::SettingKey& key, const QString& value) {
    if (!app::WriteSetting(key, value))
        throw StepFailed{frmDataOptions::tr("The settings file %1 could not be written.")
                             .arg(QDir::toNativeSeparators(platform::ProfilePath(app::SettingsFile)))};
}

} // namespace

frmDataOptions::frmDataOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDataOptions"));
    setWindowTitle(tr("Caller Search Options"));
    setFixedSize(Twips(6345), Twips(3315));

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The explanation was laid out for a smaller system font than today's desktops use.
    QFont small = lblPrompt->font();
    // A tenth smaller than the desktop font: 10 points become 9. The fitting loop further down
    // starts from this size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    lblPrompt->setFont(small);
    util::PlaceTwips(lblPrompt, 390, 165, 5595, 1890);
    chDataEnabled = new QCheckBox(tr("&Enable Caller Search"), this);
    chDataEnabled->setObjectName(QStringLiteral("chDataEnabled"));
    util::PlaceTwips(chDataEnabled, 420, 2190, 2775, 270);
    lblDirectory = new QLabel(tr("&Database Directory:"), this);
    util::PlaceTwips(lblDirectory, 420, 2565, 1830, 255);
    txtDirectory = new QLineEdit(this);
    txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
    util::PlaceTwips(txtDirectory, 405, 2805, 4035, 315);
    lblDirectory->setBuddy(txtDirectory);
    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    util::PlaceTwips(cmdOK, 4845, 1965, 1230, 355);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    util::PlaceTwips(cmdCancel, 4845, 2370, 1230, 355);
    cmdBrowse = new QPushButton(tr("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    util::PlaceTwips(cmdBrowse, 4845, 2775, 1230, 355);
    // An auto-default button takes over Enter while it has the focus. With that off for all three,
    // Enter stays with OK, which is made the default next.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdBrowse})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);
    chDataEnabled->setAccessibleDescription(tr("Completes caller names from the caller database as you type"));
    txtDirectory->setAccessibleDescription(tr("The folder that holds the caller database"));
    cmdOK->setAccessibleDescription(tr("Keeps these options"));
    cmdCancel->setAccessibleDescription(tr("Closes without changing the options"));
    cmdBrowse->setAccessibleDescription(tr("Picks the database folder from a list"));

    connect(cmdOK, &QPushButton::clicked, this, &frmDataOptions::OkClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmDataOptions::BrowseClicked);

    const QString lb = app::LineBreak;
    // The text has to be in place before the loop below, which measures it.
    lblPrompt->setText(
        QStringLiteral("Caller Search uses type-ahead searching on a database of previous callers to auto-fill the "
                       "name, company and phone number.  ") +
        tr("Caller Search looks up matches as you type in the caller's name.  ") +
        QStringLiteral(
            "When a match is found, the name is completed and the company and phone number are inserted.  ") +
        tr("Caller Search updates its database when the message is sent.") + lb + lb +
        tr("You may select the directory for the caller lookup database (CNOTE.MDB)."));
    // In the widest desktop fonts the paragraph still needs a line more than its box has: it steps down
    // in size until it fits, to four fifths of the desktop's size at the least.
    const qreal desktop = QFont(font()).pointSizeF();
    // With a 10 point desktop font the sizes tried are 9, 8.75, 8.5 and 8.25; 8 is no longer above
    // the limit. Each size is applied before its height is tested, so if none fits the last one
    // tried stays.
    for (QFont f = lblPrompt->font(); f.pointSizeF() > desktop * 0.8; f.setPointSizeF(f.pointSizeF() - 0.25)) {
        // The width is the label's own and the height of 10000 is just ample room, so the result
        // tells how tall the wrapped paragraph would be.
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, lblPrompt->contentsRect().width(), 10000),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lblPrompt->text());
        lblPrompt->setFont(f);
        if (need.height() <= lblPrompt->contentsRect().height())
            break;
    }
    // Any stored value other than 1 shows as switched off.
    chDataEnabled->setChecked(app::CurrentSettings().DataEnabled == 1);
    // Read with the full-path buffer: a long directory is shown, and written back, whole.
    txtDirectory->setText(util::GetIniString(Section(app::Keys::DataDirectory), Key(app::Keys::DataDirectory),
                                             app::AppDirectory(), app::PathBufferSize));
    // A larger desktop font or a longer translation than the layout was drawn for.
    util::WidenToTexts(*this);
}

// Starts from the folder now in the field and changes only that field; the new folder is checked
// and saved by OkClicked.
void frmDataOptions::BrowseClicked() {
    const QString chosen =
        SelectDirectory(tr("Select Directory"), tr("Select Directory For Caller Lookup Database (CNOTE.MDB)"),
                        WithSlash(txtDirectory->text()), this);
    // An empty result leaves the typed directory as it was.
    if (!chosen.isEmpty())
        txtDirectory->setText(chosen);
}

// The early returns skip accept on purpose of keeping the dialog open: SwitchOff has cleared the
// tick box by then, so the user can try another folder or press OK again with the search off.
void frmDataOptions::OkClicked() {
    auto& settings = app::CurrentSettings();
    try {
        settings.DataEnabled = chDataEnabled->isChecked() ? 1 : 0;
        // The files are checked only when the search is wanted, so it can be switched off without
        // them.
        if (settings.DataEnabled == 1 && !callers::CheckDataAccessFiles()) {
            SwitchOff();
            return;
        }
        QString directory = txtDirectory->text();
        bool changed = false;
        // An empty field means no change: the current database path stays in use and the stored
        // directory is not written. Otherwise /data gives the path /data/ followed by the database
        // file name.
        if (!directory.isEmpty()) {
            directory = WithSlash(directory);
            const QString path = directory + callers::CallerDbFileName;
            // Linux tells letter case apart: another case is another directory.
            if (path != settings.CallerDbPath) {
                settings.CallerDbPath = path;
                changed = true;
            }
        }
        // With the search off the database is neither looked for nor opened, but a new directory
        // is still saved below.
        if (settings.DataEnabled == 1) {
            if (!QFileInfo::exists(settings.CallerDbPath)) {
                if (MsgBox(tr("The Caller Database Could Not Be Found.  Should A New Database Be Created?"),
                           Buttons::YesNo, Icon::Question, tr("Data Access Error"), 1, this) != Answer::Yes) {
                    SwitchOff();
                    return;
                }
                // The store in use is closed before another database is created. The create and
                // open calls are not handed a path, so CallerDbPath has to be set before this
                // point.
                callers::CloseCallerStore();
                if (!callers::CreateCallerStore()) {
                    SwitchOff();
                    return;
                }
            }
            // An existing database in another folder needs the store reopened; with an unchanged
            // path the open store is left alone.
            if (changed) {
                callers::CloseCallerStore();
                callers::OpenCallerStore();
            }
        }
        // Saved only after the database steps, so declining or failing to create a database leaves
        // the stored directory as it was. The copy in memory follows the file, because Write
        // throws before that line when it fails.
        if (!directory.isEmpty()) {
            Write(app::Keys::DataDirectory, directory);
            settings.DataDirectory = directory;
        }
        Write(app::Keys::DataEnabled, settings.DataEnabled == 1 ? QStringLiteral(" 1") : QStringLiteral(" 0"));
        accept();
    } catch (const StepFailed& failure) {
        MsgBox(failure.text, Buttons::Ok, Icon::Exclamation, {}, 1, this);
        SwitchOff();
    }
}

// Brings the settings file, the settings in memory and the tick box to off together. It calls
// app::WriteSetting directly and not Write, because it also runs inside the catch block of
// OkClicked, where a second StepFailed would go uncaught.
void frmDataOptions::SwitchOff() {
    app::WriteSetting(app::Keys::DataEnabled, QStringLiteral("0"));
    app::CurrentSettings().DataEnabled = 0;
    chDataEnabled->setChecked(false);
}

// Returns once the dialog is closed and passes no result back; what the user chose is found in the
// current settings.
void ShowDataOptions(QWidget* mainWindow) {
    frmDataOptions dialog(mainWindow);
    util::PlaceOverParent(mainWindow, dialog);
    util::ExecModal(dialog);
}

} // namespace callnote::windows
