/*
 * Turns a Maildir file path or a Message-ID into the mailroom's own message id. The profile names
 * the mailbox, and its new and cur folders are searched in turn until the first match. Failures
 * leave through one helper, which fills the error text and returns nullopt; the error is left
 * untouched on success.
 */
#include "platform/mailroom/LaunchIds.h"

#include "platform/Profile.h"
#include "platform/mailkit/Headers.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/Names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace callnote::platform::mailroom {
namespace {

const QString ProfileFile = QStringLiteral("MAILPROF.INI");
// Only this much of each file is read in the search, so a Message-ID header has to lie within the
// first 65536 bytes.
constexpr qint64 HeadBytes = 64 * 1024;

QString ProfileValue(const QString& section, const QString& key) {
    QString value;
    GetPrivateProfileString(section, key, QString(), value, 4096, ProfileFile);
    return value;
}

} // namespace

std::optional<QString> ResolveLaunchId(launcher::IdForm form, const QString& given, QString& error) {
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("cannot look %1 up: %2").arg(given, why);
        return std::nullopt;
    };
    if (form != launcher::IdForm::MaildirPath && form != launcher::IdForm::HeaderId)
        return fail(QStringLiteral("it is neither a message id, a Maildir file nor a Message-ID"));
    const QString folder = ProfileValue(QStringLiteral("Mailroom"), QStringLiteral("Path"));
    const QString mailbox = ProfileValue(QStringLiteral("Mailroom"), QStringLiteral("Mailbox"));
    // The checks run in this order so that MailboxExists is asked only about a set folder and a
    // valid mailbox name.
    if (folder.isEmpty() || !IsValidMailboxName(mailbox) || !MailboxExists(folder, mailbox))
        return fail(QStringLiteral("the mail profile names no mailroom mailbox"));

    // Only the file's name is taken from what was given, and only a message of our own mailbox answers
    // to it: the path itself is never opened.
    const QString unique = QFileInfo(given).fileName().section(QLatin1Char(':'), 0, 0);
    const QByteArray wanted = mailkit::WithoutBrackets(given.toUtf8());
    const QString box = MailboxPath(folder, mailbox);
    // Listing new before cur means that a message moved from new to cur during the search still
    // turns up.
    for (const char* sub : {"new", "cur"}) {
        const QDir dir(box + QLatin1Char('/') + QLatin1String(sub));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
            const QString own = file.fileName().section(QLatin1Char(':'), 0, 0);
            bool match = false;
            if (form == launcher::IdForm::MaildirPath) {
                match = own == unique;
            } else {
                QFile f(file.filePath());
                // A file that cannot be opened simply does not match, and the search goes on.
                match = f.open(QIODevice::ReadOnly) &&
                        mailkit::WithoutBrackets(RawHeader(f.read(HeadBytes), "Message-ID")) == wanted;
            }
            if (match)
                return MessageIdFor(own.toStdString());
        }
    }
    return fail(QStringLiteral("no such message in the mailbox \"%1\"").arg(mailbox));
}

} // namespace callnote::platform::mailroom
