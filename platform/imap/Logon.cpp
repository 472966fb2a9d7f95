/*
 * Keeps one logon dialog function per desk and reads, writes and deletes passwords in the system
 * keyring. Each keyring call sets up a job and passes it to Finish(), which waits in a local event
 * loop and so turns the asynchronous job into a plain result.
 */
#include "platform/imap/Logon.h"

#include "util/DeskSlots.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace callnote::platform::imap {
namespace {
// Per desk, beside the desk's other mail dialogs.
struct DeskLogonDialog {
    LogonDialog dialog;
};
LogonDialog& Dialog() {
    return util::DeskSlot<DeskLogonDialog>().dialog;
}
constexpr const char* KeyringService = "Callnote mail";

// Runs a keychain job to its end; the jobs report through signals only.
bool Finish(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events are still handled during the wait, but user input is held back.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}
} // namespace

void SetLogonDialog(LogonDialog dialog) {
    Dialog() = std::move(dialog);
}
const LogonDialog& CurrentLogonDialog() {
    return Dialog();
}

namespace keyring {
QString ReadPassword(const QString& account) {
    QKeychain::ReadPasswordJob job(KeyringService);
    job.setKey(account);
    // Empty stands for a missing entry and a failed read alike.
    return Finish(job) ? job.textData() : QString();
}

bool WritePassword(const QString& account, const QString& password) {
    QKeychain::WritePasswordJob job(KeyringService);
    job.setKey(account);
    job.setTextData(password);
    return Finish(job);
}

void DeletePassword(const QString& account) {
    QKeychain::DeletePasswordJob job(KeyringService);
    job.setKey(account);
    Finish(job);
}
} // namespace keyring

} // namespace callnote::platform::imap
