#include "platform/imap/SpecialFolders.h"

namespace callnote::platform::imap {

QByteArray RoleAttribute(FolderRole role) {
    switch (role) {
    case FolderRole::Sent:
        return QByteArrayLiteral("\\Sent");
    case FolderRole::Trash:
        return QByteArrayLiteral("\\Trash");
    }
    return {};
}

QStringList RoleNames(FolderRole role) {
    switch (role) {
    case FolderRole::Sent:
        return {"Sent", "Sent Items", "Sent Messages"};
    case FolderRole::Trash:
        return {"Trash", "Deleted Items", "Deleted Messages"};
    }
    return {};
}

namespace {

QByteArray ValueText(const Value& v) {
    return v.kind == Value::Nil ? QByteArray() : v.text;
}

} // namespace

std::vector<ListedFolder> ParseListResponses(const std::vector<QByteArray>& untagged) {
    std::vector<ListedFolder> out;
    for (const QByteArray& line : untagged) {
        if (!line.startsWith("LIST ") && !line.startsWith("list "))
            continue;
        std::vector<Value> v;
        try {
            v = Tokenize(line);
        } catch (const ImapError&) {
            continue; // one unreadable line hides one folder, not the others
        }
        if (v.size() < 4 || !v[0].IsAtom("LIST") || v[1].kind != Value::List || v[3].kind == Value::List ||
            v[3].kind == Value::Nil)
            continue;
        ListedFolder f;
        f.name = v[3].text;
        f.separator = ValueText(v[2]);
        for (const Value& attribute : v[1].list)
            if (attribute.kind == Value::Atom)
                f.attributes.insert(attribute.text.toLower());
        out.push_back(std::move(f));
    }
    return out;
}

std::optional<PersonalNamespace> ParsePersonalNamespace(const std::vector<QByteArray>& untagged) {
    for (const QByteArray& line : untagged) {
        if (!line.toUpper().startsWith("NAMESPACE "))
            continue;
        std::vector<Value> v;
        try {
            v = Tokenize(line);
        } catch (const ImapError&) {
            return std::nullopt;
        }
        // NAMESPACE (("" "/")) NIL NIL: the first of the personal ones.
        if (v.size() < 2 || v[1].kind != Value::List || v[1].list.empty())
            return std::nullopt;
        const Value& first = v[1].list.front();
        if (first.kind != Value::List || first.list.size() < 2 || first.list[0].kind == Value::List)
            return std::nullopt;
        return PersonalNamespace{ValueText(first.list[0]), ValueText(first.list[1])};
    }
    return std::nullopt;
}

namespace {

bool Selectable(const ListedFolder& f) {
    return !f.attributes.contains("\\noselect") && !f.attributes.contains("\\nonexistent");
}

QByteArray MarkedFolder(FolderRole role, const std::vector<ListedFolder>& listed) {
    const QByteArray attribute = RoleAttribute(role).toLower();
    for (const ListedFolder& f : listed)
        if (f.attributes.contains(attribute) && Selectable(f))
            return f.name;
    return {};
}

} // namespace

QByteArray PickRoleFolder(FolderRole role, const std::vector<ListedFolder>& listed, const PersonalNamespace& ns) {
    if (QByteArray marked = MarkedFolder(role, listed); !marked.isEmpty())
        return marked;
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const QString& name : RoleNames(role)) {
            const QString wanted = QString::fromUtf8(ns.prefix) + name;
            for (const ListedFolder& f : listed)
                if (Selectable(f) && QString::fromUtf8(f.name).compare(wanted, cs) == 0)
                    return f.name;
        }
    }
    return {};
}

QByteArray NewRoleFolderName(FolderRole role, const PersonalNamespace& ns) {
    QByteArray prefix = ns.prefix;
    // A prefix written without its separator ("INBOX" beside the separator ".") still needs one.
    if (!prefix.isEmpty() && !ns.separator.isEmpty() && !prefix.endsWith(ns.separator))
        prefix += ns.separator;
    return prefix + RoleNames(role).front().toUtf8();
}

namespace {

QString Key(const QString& account, FolderRole role) {
    return account + QChar(u'\n') + QString::number(static_cast<int>(role));
}

// The personal namespace: from NAMESPACE where the server has it, else the root with the separator the
// server reports for its folders.
PersonalNamespace NamespaceOf(ImapClient& client, const std::vector<ListedFolder>& listed) {
    if (client.HasCapability("NAMESPACE")) {
        const auto reply = client.Command("NAMESPACE", true);
        if (reply.status == "OK")
            if (auto ns = ParsePersonalNamespace(reply.untagged))
                return *ns;
    }
    PersonalNamespace ns;
    for (const ListedFolder& f : listed)
        if (!f.separator.isEmpty()) {
            ns.separator = f.separator;
            break;
        }
    return ns;
}

} // namespace

QString SpecialFolders::Find(ImapClient& client, const QString& account, FolderRole role) {
    if (const auto known = Remembered(account, role))
        return *known;
    if (client.HasCapability("SPECIAL-USE")) {
        const QByteArray marked =
            MarkedFolder(role, ParseListResponses(client.Command("LIST (SPECIAL-USE) \"\" \"*\"", true).untagged));
        if (!marked.isEmpty()) {
            found_.insert(Key(account, role), QString::fromUtf8(marked));
            return QString::fromUtf8(marked);
        }
    }
    // Some servers mark their folders in a plain LIST as well; the others are found by name.
    const auto listed = ParseListResponses(client.Command("LIST \"\" \"*\"", true).untagged);
    const PersonalNamespace ns = NamespaceOf(client, listed);
    QByteArray name = PickRoleFolder(role, listed, ns);
    if (name.isEmpty()) {
        name = NewRoleFolderName(role, ns);
        const QByteArray quoted = ImapClient::Quote(name);
        ImapClient::Reply made;
        if (client.HasCapability("CREATE-SPECIAL-USE"))
            made = client.Command("CREATE " + quoted + " (USE (" + RoleAttribute(role) + "))", true);
        if (made.status != "OK")
            made = client.Command("CREATE " + quoted, true);
        if (made.status != "OK") {
            // Made meanwhile by another program: then it is listed now.
            const auto again = ParseListResponses(client.Command("LIST \"\" " + quoted, true).untagged);
            if (again.empty())
                throw ImapError(ImapError::Refused,
                                QT_TRANSLATE_NOOP("ImapError", "The server refused to make the folder %1: %2"),
                                {QString::fromUtf8(name), QString::fromUtf8(made.text)});
        }
        client.Command("SUBSCRIBE " + quoted, true);
    }
    const QString folder = QString::fromUtf8(name);
    found_.insert(Key(account, role), folder);
    return folder;
}

std::optional<QString> SpecialFolders::Remembered(const QString& account, FolderRole role) const {
    const auto it = found_.constFind(Key(account, role));
    if (it == found_.constEnd())
        return std::nullopt;
    return *it;
}

void SpecialFolders::Forget(const QString& account, FolderRole role) {
    found_.remove(Key(account, role));
}

} // namespace callnote::platform::imap
