/*
 * Drives the message logging dialog and checks its effect on the settings in memory, on CNOTE.INI
 * and on the next logged message. SetLogs prepares the settings, Run queues a handler and opens
 * the dialog, and the handler works the controls while the dialog is up. Afterwards the test reads
 * the settings and files to see what OK stored or Cancel left alone.
 */
#include "app/Settings.h"
#include "logs/MessageLog.h"
#include "tests/support/TestWorld.h"
#include "tests/windows/DialogTest.h"
#include "util/ui/Modal.h"
#include "windows/frmLogOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace callnote;
using tests::Child;
using tests::Click;
using tests::Retype;

class LogOptionsTest : public tests::TestWorld {
protected:
    QString SettingsPath() const { return configDir() + "CNOTE.INI"; }

    // The handler must be queued before the dialog opens, because ShowLogOptions does not return
    // until the dialog is done. The result is true after OK and false after Cancel or Escape.
    bool Run(std::function<void(QDialog&)> drive) {
        util::modals::QueueHandler(std::move(drive));
        return windows::ShowLogOptions(nullptr);
    }
    // Changes the settings in memory only, so a CNOTE.INI found later was written by the dialog.
    void SetLogs(const QString& sentOn, const QString& sent, const QString& rcvdOn, const QString& rcvd) {
        auto& s = app::CurrentSettings();
        s.LogEnabled = sentOn;
        s.LogFile = sent;
        s.RcvdLogEnabled = rcvdOn;
        s.RcvdLogFile = rcvd;
    }
};

TEST_F(LogOptionsTest, OpensWithTheCurrentSwitchesAndFiles) {
    SetLogs("1", "/var/log/a.log", "0", "/home/b/rcvd.log");
    // This handler presses no button and the result is ignored: only the contents of the opened
    // dialog count here.
    Run([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Message Logging Options");
        EXPECT_TRUE(Child<QCheckBox>(d, "chLogSentMessages")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "txtLogFile")->text(), "/var/log/a.log");
        EXPECT_FALSE(Child<QCheckBox>(d, "chLogRcvdMessages")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "txtRcvdLogFile")->text(), "/home/b/rcvd.log");

        EXPECT_EQ(Child<QCheckBox>(d, "chLogSentMessages")->text(), "&Log Messages Sent to Others");
        EXPECT_EQ(Child<QCheckBox>(d, "chLogRcvdMessages")->text(), "Log &Received Messages When Deleted");
        EXPECT_EQ(Child<QPushButton>(d, "cmdAction0")->text(), "&OK");
        EXPECT_TRUE(Child<QPushButton>(d, "cmdAction0")->isDefault());
        EXPECT_EQ(Child<QPushButton>(d, "cmdAction1")->text(), "&Cancel");
        QStringList labels;
        for (auto* l : d.findChildren<QLabel*>())
            labels << l->text();
        EXPECT_EQ(labels.count("(Include Full Path and File Name)"), 2);
        EXPECT_TRUE(labels.contains("Log &File:"));
        EXPECT_TRUE(labels.contains("L&og File:"));
        EXPECT_TRUE(labels.contains("Callnote can log messages that you send to others and messages that you receive "
                                    "to comma-delimited text files.  The log files can be read by most word "
                                    "processors, databases or spreadsheet programs.  Received messages are logged "
                                    "when the message is deleted so that your notes and follow-up activities are "
                                    "saved."));
    });
}

TEST_F(LogOptionsTest, OkStoresTheValuesAsTypedInOrderAndTheNextSendUsesThem) {
    SetLogs("1", dataDir() + "CNOTE.LOG", "0", dataDir() + "RCVD.LOG");
    // The name holds a comma and blanks, which must reach the INI file unquoted and still name the
    // log file.
    const QString typed = dataDir() + "sent, the 2nd.log";
    EXPECT_TRUE(Run([&](QDialog& d) {
        Click(Child<QCheckBox>(d, "chLogRcvdMessages"));
        Retype(Child<QLineEdit>(d, "txtLogFile"), typed);
        Retype(Child<QLineEdit>(d, "txtRcvdLogFile"), ""); // accepted without a check
        Click(Child<QPushButton>(d, "cmdAction0"));
    }));
    const auto& s = app::CurrentSettings();
    EXPECT_EQ(s.LogEnabled, "1");
    EXPECT_EQ(s.LogFile, typed);
    EXPECT_EQ(s.RcvdLogEnabled, "1");
    EXPECT_EQ(s.RcvdLogFile, "");
    // The whole file is compared, so the order of the four keys counts, an empty path is still
    // written, and no other section may appear. Lines end in LF here, unlike the CR LF of the log
    // itself.
    EXPECT_EQ(ReadFile(SettingsPath()), QByteArray("[MessageLog]\n"
                                                   "LogFile=" +
                                                   typed.toUtf8() +
                                                   "\n"
                                                   "LogEnabled=1\n"
                                                   "RcvdLogFile=\n"
                                                   "RcvdLogEnabled=1\n"));

    message::PhoneMessage sent;
    // Only one of the eight fields is filled; the other seven are logged as empty, which gives
    // seven commas with Bea in third place.
    sent[message::To] = "Bea";
    // The path is taken from the settings at the time of the call, so the new file is used without
    // a restart.
    logs::LogSentMessage(sent);
    EXPECT_EQ(ReadFile(typed), QByteArray(",,Bea,,,,,\r\n"));
}

TEST_F(LogOptionsTest, CancelChangesNothing) {
    SetLogs("1", "a.log", "1", "b.log");
    EXPECT_FALSE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chLogSentMessages"));
        Retype(Child<QLineEdit>(d, "txtLogFile"), "other.log");
        Click(Child<QPushButton>(d, "cmdAction1"));
    }));
    // Escape counts as Cancel. This second dialog starts from the same settings, as the first one
    // changed none.
    EXPECT_FALSE(Run([](QDialog& d) {
        Click(Child<QCheckBox>(d, "chLogRcvdMessages"));
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    const auto& s = app::CurrentSettings();
    EXPECT_EQ(s.LogEnabled, "1");
    EXPECT_EQ(s.LogFile, "a.log");
    EXPECT_EQ(s.RcvdLogEnabled, "1");
    // Cancel must not write the file even with unchanged values.
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}
