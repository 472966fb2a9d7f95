/*
 * Works the caller search options dialog and the two directory dialogs through their own widgets,
 * then compares the settings file, the settings in memory, the store's state and the folders on
 * disk. Dialogs are modal, so a test queues a handler before the call that shows one. The handler
 * runs while the dialog is up and has to close it. Where one dialog opens another, the handlers
 * are used in the order in which the dialogs appear. Boxes are answered from a separate queue.
 */
#include "tests/callers/CallerWorld.h"
#include "tests/devices/Captions.h"
#include "util/ui/Modal.h"
#include "windows/GetDir.h"
#include "windows/GetDir2.h"
#include "windows/frmDataOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace callnote;
using namespace callnote::callers;
using util::Answer;
using windows::frmDataOptions;
using windows::GetDir;
using windows::GetDir2;

// Adds the steps shared by the dialog tests: opening the options, reading the settings file as
// text and making folders under the test's root.
class DataOptionsTest : public tests::CallerWorld {
protected:
    void SetUp() override {
        CallerWorld::SetUp();
        // Set after the base set-up, so each test starts with caller search off whatever value
        // that left. Tests that need it on say so themselves.
        app::CurrentSettings().DataEnabled = 0;
    }
    // Opens the options dialog as the main window does and runs `steps` in it; true when it closed by OK.
    bool Options(std::function<void(frmDataOptions&)> steps) {
        // -1 stands for "not closed", so the function answers false if the handler never ran or
        // the dialog stayed open.
        int result = -1;
        util::modals::QueueHandler([&](QDialog& d) {
            // The cast is unchecked: the next dialog shown has to be the options dialog, so
            // handlers must be queued in the right order.
            steps(static_cast<frmDataOptions&>(d));
            // A dialog's result means something only once it is closed, hence the look at its
            // visibility first.
            result = d.isVisible() ? -1 : d.result();
            EXPECT_NE(result, -1) << "options dialog still open";
        });
        windows::ShowDataOptions(nullptr);
        return result == QDialog::Accepted;
    }
    QString Ini() { return QString::fromUtf8(ReadFile(configDir() + "CNOTE.INI")); }
    QString NewDir(const QString& name) {
        const QString d = root() + "/" + name;
        // Makes missing parent folders too and accepts a folder that is already there. The path
        // returned has no slash at its end.
        QDir().mkpath(d);
        return d;
    }
};

TEST_F(DataOptionsTest, OkWithYesCreatesTheFileAndWritesBothKeys) {
    // The blank in the name checks that the path passes whole through the text box, the settings
    // file and the engine.
    const QString dir = NewDir("Shared Data");
    util::prompts::QueueAnswer(Answer::Yes);
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        EXPECT_EQ(d.windowTitle(), "Caller Search Options");
        EXPECT_EQ(d.lblPrompt->text(),
                  "Caller Search uses type-ahead searching on a database of previous callers to auto-fill the name, "
                  "company and phone number.  Caller Search looks up matches as you type in the caller's name.  When "
                  "a match is found, the name is completed and the company and phone number are inserted.  Caller "
                  "Search updates its database when the message is sent.\r\n\r\nYou may select the directory for "
                  "the caller lookup database (CNOTE.MDB).");
        EXPECT_EQ(tests::ShownCaptions(d), QStringList({d.lblPrompt->text(), "&Enable Caller Search",
                                                        "&Database Directory:", "&OK", "&Cancel", "&Browse..."}));
        EXPECT_FALSE(d.chDataEnabled->isChecked());
        EXPECT_EQ(d.txtDirectory->text(), dataDir()); // the default: the program's data directory
        d.chDataEnabled->setChecked(true);
        d.txtDirectory->setText(dir);
        d.cmdOK->click();
    }));
    const auto asked = util::prompts::TakeAsked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].caption, "Data Access Error");
    // The directory was typed without a slash at the end and is written with one. The number is
    // written with a blank before it, and the text is compared exactly.
    EXPECT_EQ(Ini(), "[Data]\nDataDirectory=" + dir + "/\nDataEnabled= 1\n");
    EXPECT_EQ(app::CurrentSettings().CallerDbPath, dir + "/CNOTE.MDB");
    EXPECT_EQ(app::CurrentSettings().DataEnabled, 1);
    EXPECT_TRUE(QFileInfo::exists(dir + "/CNOTE.MDB"));
    // The directory changed, so the store was opened there.
    EXPECT_TRUE(app::State().CallerStoreOpen);
}

TEST_F(DataOptionsTest, OkWithNoSwitchesOffAndStaysOpen) {
    const QString dir = NewDir("elsewhere");
    util::prompts::QueueAnswer(Answer::No);
    EXPECT_FALSE(Options([&](frmDataOptions& d) {
        d.chDataEnabled->setChecked(true);
        // This time the slash is typed, and the path checked at the end shows that it is not
        // doubled.
        d.txtDirectory->setText(dir + "/");
        d.cmdOK->click();
        // A refusal clears the check box but does not close the dialog, so the steps have to leave
        // by Cancel.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.chDataEnabled->isChecked());
        d.cmdCancel->click();
    }));
    // Only the switch is written after No; the directory key is left out. Here the 0 has no blank
    // before it, unlike the value written when OK goes through.
    EXPECT_EQ(Ini(), "[Data]\nDataEnabled=0\n");
    EXPECT_EQ(app::CurrentSettings().DataEnabled, 0);
    EXPECT_FALSE(QFileInfo::exists(dir + "/CNOTE.MDB"));
    // The path in memory changed already.
    EXPECT_EQ(app::CurrentSettings().CallerDbPath, dir + "/CNOTE.MDB");
}

TEST_F(DataOptionsTest, MissingEngineFilesSwitchOff) {
    // Both lists get the same empty folder, so the plug-in and the library are both missing.
    SetDataAccessSearch(DataAccessSearch{{NewDir("none")}, {NewDir("none")}});
    util::prompts::QueueAnswer(Answer::Ok);
    util::prompts::QueueAnswer(Answer::Ok);
    Options([&](frmDataOptions& d) {
        d.chDataEnabled->setChecked(true);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.chDataEnabled->isChecked());
        d.cmdCancel->click();
    });
    // Two boxes, one per missing file, and no question about creating a database: the engine check
    // ends the attempt first.
    EXPECT_EQ(Asked().size(), 2);
    EXPECT_EQ(Ini(), "[Data]\nDataEnabled=0\n");
}

TEST_F(DataOptionsTest, AnUnchangedDirectoryDoesNotReopenTheStore) {
    MakeStore({{"Johnson", "Acme", "1"}});
    app::CurrentSettings().DataEnabled = 1;
    // Replace the file under the open store by one that cannot be opened: reopening would say so.
    WriteFile(DbPath() + ".other", "not a database");
    // On Linux a removed file lives on for whoever has it open, so the store keeps working on the
    // old data while the path leads to the unusable file.
    ASSERT_TRUE(QFile::remove(DbPath()));
    ASSERT_TRUE(QFile::rename(DbPath() + ".other", DbPath()));
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        EXPECT_TRUE(d.chDataEnabled->isChecked());
        d.txtDirectory->setText(dataDir());
        d.cmdOK->click();
    }));
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_TRUE(app::State().CallerStoreOpen);
    EXPECT_EQ(Ini(), "[Data]\nDataDirectory=" + dataDir() + "\nDataEnabled= 1\n");
}

TEST_F(DataOptionsTest, AChangedDirectoryReopensTheStoreThere) {
    MakeStore({{"Johnson", "Acme", "1"}});
    app::CurrentSettings().DataEnabled = 1;
    const QString other = NewDir("other");
    EngineError error;
    // The new directory gets an empty database beforehand, so opening it raises no question and no
    // answer needs to be queued.
    ASSERT_TRUE(CreateCallerDatabase(other + "/CNOTE.MDB", error));
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        d.txtDirectory->setText(other);
        d.cmdOK->click();
    }));
    EXPECT_TRUE(app::State().CallerStoreOpen);
    // The store in the new directory is empty, so finding no match proves the switch. The old one
    // would have answered with Johnson.
    EXPECT_FALSE(SeekCallerAtOrAfter("joh", nullptr)) << "still the old store";
}

TEST_F(DataOptionsTest, AnEmptyDirectoryBoxKeepsThePath) {
    MakeStore();
    const QString before = app::CurrentSettings().CallerDbPath;
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        d.chDataEnabled->setChecked(true);
        // An empty box counts as "no change", not as an empty path: neither the path in memory nor
        // the directory key is touched, while the switch is still saved.
        d.txtDirectory->clear();
        d.cmdOK->click();
    }));
    EXPECT_EQ(app::CurrentSettings().CallerDbPath, before);
    EXPECT_EQ(Ini(), "[Data]\nDataEnabled= 1\n");
}

TEST_F(DataOptionsTest, ALongDirectoryIsNeverCut) {
    // The fixed parts come to 128 characters: a slash, "deep/", 60 letters, a slash, 60 letters
    // and the last slash. Any root longer than two characters brings the total above 130.
    const QString dir = NewDir(QString("deep/") + QString(60, 'a') + "/" + QString(60, 'b')) + "/";
    ASSERT_GT(dir.size(), 130);
    // Written before the dialog opens, because the dialog fills its box from the stored setting.
    ASSERT_TRUE(app::WriteSetting(app::Keys::DataDirectory, dir));
    util::prompts::QueueAnswer(Answer::Yes);
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        EXPECT_EQ(d.txtDirectory->text(), dir);
        d.chDataEnabled->setChecked(true);
        d.cmdOK->click();
    }));
    EXPECT_TRUE(Ini().contains("DataDirectory=" + dir + "\n"));
    EXPECT_TRUE(QFileInfo::exists(dir + "CNOTE.MDB"));
}

TEST_F(DataOptionsTest, SwitchingOffWritesTheSettingButLeavesAnOpenStoreOpen) {
    MakeStore();
    app::CurrentSettings().DataEnabled = 1;
    EXPECT_TRUE(Options([&](frmDataOptions& d) {
        d.chDataEnabled->setChecked(false);
        d.cmdOK->click();
    }));
    // OK writes both keys even when search is being switched off, so the directory is kept for the
    // next time it is switched on.
    EXPECT_EQ(Ini(), "[Data]\nDataDirectory=" + dataDir() + "\nDataEnabled= 0\n");
    EXPECT_EQ(app::CurrentSettings().DataEnabled, 0);
    // The switch and the open store are separate states: turning search off here does not close
    // the file.
    EXPECT_TRUE(app::State().CallerStoreOpen);
}

TEST_F(DataOptionsTest, CancelWritesNothing) {
    EXPECT_FALSE(Options([&](frmDataOptions& d) {
        d.chDataEnabled->setChecked(true);
        d.txtDirectory->setText("/nowhere");
        d.cmdCancel->click();
    }));
    // Not even an empty settings file may appear, and the typed "/nowhere" must not reach the path
    // in memory.
    EXPECT_FALSE(QFileInfo::exists(configDir() + "CNOTE.INI"));
    EXPECT_EQ(app::CurrentSettings().DataEnabled, 0);
    EXPECT_EQ(app::CurrentSettings().CallerDbPath, DbPath());
}

// Builds on the options tests, because the picker is reached through the Browse button there as
// well as directly.
class DirectoryPickerTest : public DataOptionsTest {
protected:
    static void Highlight(GetDir& p, const QString& path) {
        // Walks the whole tree, nested entries included, and compares the full path kept with each
        // entry rather than its caption. Making an entry current only highlights it; the picker
        // does not move until OK is clicked.
        for (QTreeWidgetItemIterator it(p.Dir1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == path) {
                p.Dir1->setCurrentItem(*it);
                return;
            }
        ADD_FAILURE() << "not listed: " << path.toStdString();
    }
};

TEST_F(DirectoryPickerTest, BrowseNeedsASecondOkForAHighlightedEntry) {
    const QString start = NewDir("Start");
    // The subfolder gives the tree something to highlight, and the text file gives the file list
    // its single entry.
    NewDir("Start/Sub");
    WriteFile(start + "/notes.txt", "x");
    Options([&](frmDataOptions& d) {
        d.txtDirectory->setText(start);
        // The picker is the next dialog shown.
        util::modals::QueueHandler([&](QDialog& shown) {
            auto& p = static_cast<GetDir&>(shown);
            EXPECT_EQ(p.windowTitle(), "Select Directory");
            EXPECT_EQ(tests::ShownCaptions(p),
                      QStringList({"Select Directory For Caller Lookup Database (CNOTE.MDB)",
                                   "SELECTION:", p.Label2->text(), "Dri&ves:", "&OK", "&Cancel", "Create &Directory"}));
            EXPECT_EQ(p.Path(), start);
            // The path as it is spelt, shortened in the middle only when the label is too narrow.
            EXPECT_EQ(p.Label2->toolTip(), start);
            EXPECT_TRUE(p.Label2->text() == start || p.Label2->text().contains(QChar(0x2026)));
            // Shortening in the middle keeps the end of the path readable; for "Start" the last
            // four characters are "tart".
            EXPECT_TRUE(p.Label2->text().endsWith(start.right(4)));
            ASSERT_EQ(p.flFiles->count(), 1);
            EXPECT_EQ(p.flFiles->item(0)->text(), "notes.txt");
            EXPECT_EQ(p.Drive1->currentData().toString(), QStorageInfo(start).rootPath());
            Highlight(p, start + "/Sub");
            // The first OK only opens the highlighted entry: the path moves to Sub, the file list
            // empties and the dialog stays. The second OK, with nothing else highlighted, accepts
            // that path.
            p.cbOK[0]->click();
            EXPECT_TRUE(p.isVisible());
            EXPECT_EQ(p.Path(), start + "/Sub");
            EXPECT_EQ(p.flFiles->count(), 0);
            p.cbOK[0]->click();
            EXPECT_FALSE(p.isVisible());
        });
        d.cmdBrowse->click();
        // The chosen path arrives in the box without a slash at its end.
        EXPECT_EQ(d.txtDirectory->text(), start + "/Sub");
        d.cmdCancel->click();
    });
}

TEST_F(DirectoryPickerTest, CancelAnswersNothing) {
    const QString start = NewDir("Start");
    util::modals::QueueHandler([&](QDialog& d) {
        auto& p = static_cast<GetDir&>(d);
        // The tree also lists the folders above the current one, so the parent can be highlighted
        // and opened like a child.
        Highlight(p, root());
        p.cbOK[0]->click(); // opens the parent
        EXPECT_EQ(p.Path(), root());
        p.cbOK[1]->click();
    });
    // Cancel gives an empty string even though the picker had moved to another folder. The start
    // is accepted with a slash at its end.
    EXPECT_EQ(windows::SelectDirectory("", "", start + "/"), "");
    // An unusable start leaves the list where it was.
    util::modals::QueueHandler([&](QDialog& d) {
        auto& p = static_cast<GetDir&>(d);
        EXPECT_EQ(p.Path(), QDir::currentPath());
        EXPECT_EQ(p.windowTitle(), "Select Directory");
        EXPECT_EQ(p.Label1->text(), "Select a Directory");
        p.cbOK[0]->click();
    });
    EXPECT_EQ(windows::SelectDirectory("", "", root() + "/missing/"), QDir::currentPath());
}

TEST_F(DirectoryPickerTest, CreateDirectoryMakesItInTheRealCurrentDirectory) {
    const QString start = NewDir("MixedCase");
    NewDir("MixedCase/taken");
    struct Step {
        QString name;
        QString message; // empty: created
        util::Icon icon;
    };
    // The order matters: the two refused names leave the dialog open for another try, and the
    // accepted one closes it, so it has to come last.
    const Step steps[] = {
        {"new dir", "Directory Cannot Contain Embedded Spaces", util::Icon::Question},
        {"taken", "Unable to Create Directory", util::Icon::Information},
        {"newdir", "", util::Icon::None},
    };
    // Queued up front, because the steps run inside nested dialogs. Two of the three names are
    // refused, so two answers are needed.
    for (const Step& s : steps)
        if (!s.message.isEmpty())
            util::prompts::QueueAnswer(Answer::Ok);
    // The picker is shown first, so its handler is queued first. Its click on Create Directory
    // then opens the second dialog, whose handler finishes before this one goes on.
    util::modals::QueueHandler([&](QDialog& d) {
        auto& p = static_cast<GetDir&>(d);
        p.cbDirectory->click();
        // After the creation the picker has already moved into the new folder, so a single OK
        // accepts it.
        EXPECT_EQ(p.Path(), start + "/newdir");
        EXPECT_EQ(p.Label2->toolTip(), start + "/newdir");
        p.cbOK[0]->click();
    });
    util::modals::QueueHandler([&](QDialog& d) {
        auto& c = static_cast<GetDir2&>(d);
        EXPECT_EQ(c.windowTitle(), "Create Directory");
        EXPECT_EQ(tests::ShownCaptions(c),
                  QStringList({"Current Directory:", c.laDirectory->text(), "&Name:", "&OK", "&Cancel"}));
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name.toStdString());
            c.tbName->setText(s.name);
            c.Command1[0]->click();
            // Taking the boxes in every step empties the list, so each name is judged by its own
            // box alone.
            const auto asked = util::prompts::TakeAsked();
            if (s.message.isEmpty()) {
                EXPECT_TRUE(asked.isEmpty());
                EXPECT_FALSE(c.isVisible());
            } else {
                ASSERT_EQ(asked.size(), 1);
                EXPECT_EQ(asked[0].text, s.message);
                EXPECT_EQ(asked[0].caption, "Create Directory Error");
                EXPECT_EQ(asked[0].icon, s.icon);
                EXPECT_TRUE(c.isVisible());
            }
        }
    });
    EXPECT_EQ(windows::SelectDirectory("Pick", "", start), start + "/newdir");
    EXPECT_TRUE(QFileInfo(start + "/newdir").isDir());
    // The name keeps its letter case: nothing may be created under an upper-case form of the path.
    EXPECT_FALSE(QFileInfo::exists(start.toUpper() + "/newdir"));
    EXPECT_FALSE(QFileInfo::exists(start + "/new dir"));
}

TEST_F(DirectoryPickerTest, TheDriveListHoldsTheMountedVolumes) {
    util::modals::QueueHandler([&](QDialog& d) {
        auto& p = static_cast<GetDir&>(d);
        // The volume holding "/", where the machine lists one (a chroot may not).
        const QStorageInfo top = QStorageInfo::root();
        if (top.isValid()) {
            EXPECT_GE(p.Drive1->findData(top.rootPath()), 0);
        }
        // "/" is always there; choosing a volume goes to its top.
        const int rootIndex = p.Drive1->findData(QStringLiteral("/"));
        ASSERT_GE(rootIndex, 0);
        p.Drive1->setCurrentIndex(rootIndex);
        // Setting the index from code does not make a combo box send activated, which Qt keeps for
        // a user's choice. The test sends it by hand so that the picker reacts.
        Q_EMIT p.Drive1->activated(rootIndex);
        EXPECT_EQ(p.Path(), "/");
        p.cbOK[0]->click();
    });
    EXPECT_EQ(windows::SelectDirectory("", "", root()), "/");
}
