#pragma once

// The folders a mail server keeps for a purpose (sent mail, deleted mail), found as mail programs find
// them: the folder the server marks with the purpose's attribute (RFC 6154 SPECIAL-USE) first, then one
// of the usual names under the personal namespace (RFC 2342), so "INBOX.Sent" where folders live under
// "INBOX." with "." between levels; when there is none, one is made there. What was found is remembered
// per account, so a session asks the server once.

#include "platform/imap/ImapClient.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace callnote::platform::imap {

enum class FolderRole { Sent, Trash };

// The attribute a server marks the role's folder with ("\\Sent"), and the usual names mail programs give
// it, most usual first.
QByteArray RoleAttribute(FolderRole role);
QStringList RoleNames(FolderRole role);

// One folder of a LIST reply: its name as the server spells it on the wire (modified UTF-7, used as it
// is in later commands), its hierarchy separator (empty for NIL) and its attributes.
struct ListedFolder {
    QByteArray name;
    QByteArray separator;
    QSet<QByteArray> attributes; // lower case: "\\sent", "\\noselect"
};

struct PersonalNamespace {
    QByteArray prefix;    // "" or "INBOX." (ends with the separator where there is one)
    QByteArray separator; // "/" or "."; empty when the server has none
};

// The folders of LIST responses (untagged lines without "* "); other lines are passed over.
std::vector<ListedFolder> ParseListResponses(const std::vector<QByteArray>& untagged);
// The first personal namespace of a NAMESPACE response; nullopt when there is none.
std::optional<PersonalNamespace> ParsePersonalNamespace(const std::vector<QByteArray>& untagged);

// The role's folder among `listed`: the one marked with the role's attribute, else the first usual name
// under the namespace (the exact spelling first, then any case). Empty when there is none.
QByteArray PickRoleFolder(FolderRole role, const std::vector<ListedFolder>& listed, const PersonalNamespace& ns);
// The name a new folder of the role gets: the first usual name under the namespace's prefix.
QByteArray NewRoleFolderName(FolderRole role, const PersonalNamespace& ns);

class SpecialFolders {
public:
    // The role's folder of `account` (any text that names one mailbox on one server, such as
    // "user@host:port"), found over `client` (logged on) the first time and remembered after. Made
    // (and subscribed) when the server has none. Throws ImapError when the server neither has one nor
    // lets one be made; nothing is remembered then, so the next call asks again.
    QString Find(ImapClient& client, const QString& account, FolderRole role);
    // The remembered folder, if any, without asking the server.
    std::optional<QString> Remembered(const QString& account, FolderRole role) const;
    // Forgets what was found (the server refused that folder: it may have been removed or renamed).
    void Forget(const QString& account, FolderRole role);

private:
    QHash<QString, QString> found_; // account + role -> folder
};

} // namespace callnote::platform::imap
