#pragma once

// What a session learnt of a mailbox, kept for the next start: the mailbox's UIDVALIDITY, HIGHESTMODSEQ
// and UIDNEXT as last synchronised, and the envelopes and flags of the messages of one class. With QRESYNC
// the next start asks the server only for what changed since (RFC 7162), so nothing is fetched twice.
//
// One file per account and mailbox in $XDG_CACHE_HOME/callnote/ (a private folder), named from a hash of
// the two, never from the server's words; written whole to a temporary file and renamed over the old one,
// mode 0600. A file that is damaged, of another version, or of another account or mailbox is ignored (and
// replaced at the next save): it is only a cache.

#include "mail/Mapi.h"
#include "platform/mailkit/Limits.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace callnote::platform::imap {

struct ImapEnvelope {
    std::uint32_t uid = 0;
    QString id;
    QByteArray identity;
    QString subject;
    mail::MapiRecipDesc from;
    std::vector<mail::MapiRecipDesc> to;
    QString messageClass;
    QDateTime arrived;
    std::uint32_t arrivalUid = 0;
    bool seen = false;
    bool deleted = false; // \Deleted set elsewhere: not listed, kept in case the flag is taken off again
    mailkit::Refusal refusal = mailkit::Refusal::None; // a limit at the door, from the size or the body
};

struct MailboxCacheData {
    QString account; // "user@host:port"
    QString mailbox;
    QString messageClass;
    std::uint32_t uidValidity = 0;
    std::uint64_t highestModSeq = 0;
    std::uint32_t uidNext = 0; // every UID below it has been looked at for the class
    std::map<std::uint32_t, ImapEnvelope> envelopes;
};

// The file of `account` and `mailbox`; empty when the cache folder cannot be made private.
QString MailboxCachePath(const QString& account, const QString& mailbox);

// The kept data of the file, or nothing when there is none fit to trust for `account` and `mailbox`.
std::optional<MailboxCacheData> LoadMailboxCache(const QString& path, const QString& account, const QString& mailbox);

// False when the file could not be written; the old one is then left as it was.
bool SaveMailboxCache(const QString& path, const MailboxCacheData& data);

} // namespace callnote::platform::imap
