#pragma once

// Drives the Mail Service dialog's Test as a person would: the click, then the wait for its report,
// which comes from a thread of its own. A trial that outlasts the wait is a failure naming it.

#include "tests/support/Wait.h"
#include "windows/MailService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace callnote::tests {

// Clicks Test and waits for the report.
[[nodiscard]] inline ::testing::AssertionResult RunTrial(windows::MailService& d, int ms = 20000) {
    QTest::mouseClick(d.cmdTest, Qt::LeftButton);
    return WaitFor([&] { return !d.Testing(); }, ms, "the Test report");
}

// Fills the office rows for `user` on servers of this computer, IMAP and SMTP without TLS.
inline void FillOffice(windows::MailService& d, int imapPort, int smtpPort, const QString& user) {
    d.optOffice->setChecked(true);
    d.txtImapHost->setText("127.0.0.1");
    d.txtImapPort->setValue(imapPort);
    d.lstImapSecurity->setCurrentIndex(d.lstImapSecurity->findText("None (this computer only)"));
    d.txtImapUser->setText(user);
    d.txtSmtpHost->setText("127.0.0.1");
    d.txtSmtpPort->setValue(smtpPort);
    d.lstSmtpSecurity->setCurrentIndex(d.lstSmtpSecurity->findText("None (this computer only)"));
    d.txtSmtpUser->setText(user);
}

} // namespace callnote::tests
