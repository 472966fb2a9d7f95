#include "platform/mailroom/LaunchIds.h"

#include "platform/Profile.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/Names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace callnote::platform::mailroom {
namespace {

const QString kProfile = QStringLiteral("MAILPROF.INI");
constexpr qint64 kHeadBytes = 64 * 1024;

QString ProfileValue(const QString& section, const QString& key) {
    QString value;
    GetPrivateProfileString(section, key, QString(), value, 4096, kProfile);
    return value;
}

QByteArray WithoutBrackets(QByteArray id) {
    id = id.trimmed();
    if (id.startsWith('<') && id.endsWith('>'))
        id = id.mid(1, id.size() - 2);
    return id;
}

} // namespace

std::optional<QString> ResolveLaunchId(launcher::IdForm form, const QString& given, QString& error) {
    if (form == launcher::IdForm::MaildirPath) {
        const QString name = QFileInfo(given).fileName();
        const QString unique = name.section(QLatin1Char(':'), 0, 0);
        if (unique.isEmpty() || unique.startsWith(QLatin1Char('.'))) {
            error = QStringLiteral("\"%1\" does not name a Maildir message file").arg(given);
            return std::nullopt;
        }
        return MessageIdFor(unique.toStdString());
    }
    if (form != launcher::IdForm::HeaderId) {
        error = QStringLiteral("\"%1\" is neither a message id, a Maildir file nor a Message-ID").arg(given);
        return std::nullopt;
    }
    const QString folder = ProfileValue(QStringLiteral("Mailroom"), QStringLiteral("Path"));
    const QString mailbox = ProfileValue(QStringLiteral("Mailroom"), QStringLiteral("Mailbox"));
    if (folder.isEmpty() || !IsValidMailboxName(mailbox) || !MailboxExists(folder, mailbox)) {
        error = QStringLiteral("the mail profile names no mailroom mailbox to look the Message-ID up in");
        return std::nullopt;
    }
    const QByteArray wanted = WithoutBrackets(given.toUtf8());
    const QString box = MailboxPath(folder, mailbox);
    for (const char* sub : {"new", "cur"}) {
        const QDir dir(box + QLatin1Char('/') + QLatin1String(sub));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
            QFile f(file.filePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            if (WithoutBrackets(RawHeader(f.read(kHeadBytes), "Message-ID")) == wanted)
                return MessageIdFor(file.fileName().section(QLatin1Char(':'), 0, 0).toStdString());
        }
    }
    error = QStringLiteral("no message with the Message-ID %1 in the mailbox \"%2\"").arg(given, mailbox);
    return std::nullopt;
}

void InstallLaunchIdResolver() {
    QString service;
    GetPrivateProfileString(QStringLiteral("Profile"), QStringLiteral("Service"), QStringLiteral("mailroom"), service,
                            64, kProfile);
    if (service.compare(QStringLiteral("mailroom"), Qt::CaseInsensitive) == 0)
        launcher::SetIdResolver(&ResolveLaunchId);
}

} // namespace callnote::platform::mailroom
