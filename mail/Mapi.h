#pragma once

// Simple MAPI: the records, codes and nine operations the program uses, behind one interface. The mail
// system behind it is chosen by the mail profile MAILPROF.INI (section "Profile", key "Service").

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace callnote::mail {

using ULONG = std::uint32_t;
using LHANDLE = std::uint32_t;
// The window a call belongs to (a QWidget* as an integer), or 0.
using UiParam = std::uintptr_t;

// Results.
constexpr ULONG SUCCESS_SUCCESS = 0;
constexpr ULONG MAPI_USER_ABORT = 1;
constexpr ULONG MAPI_E_FAILURE = 2;
constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
constexpr ULONG MAPI_E_DISK_FULL = 4;
constexpr ULONG MAPI_E_INSUFFICIENT_MEMORY = 5;
constexpr ULONG MAPI_E_ACCESS_DENIED = 6;
constexpr ULONG MAPI_E_TOO_MANY_RECIPIENTS = 10;
constexpr ULONG MAPI_E_UNKNOWN_RECIPIENT = 14;
constexpr ULONG MAPI_E_NO_MESSAGES = 16;
constexpr ULONG MAPI_E_INVALID_MESSAGE = 17;
constexpr ULONG MAPI_E_INVALID_SESSION = 19;
constexpr ULONG MAPI_E_AMBIGUOUS_RECIPIENT = 21;
constexpr ULONG MAPI_E_NETWORK_FAILURE = 23;
constexpr ULONG MAPI_E_NOT_SUPPORTED = 26;

// Call flags.
constexpr ULONG MAPI_LOGON_UI = 0x1;
constexpr ULONG MAPI_NEW_SESSION = 0x2;
constexpr ULONG MAPI_DIALOG = 0x8;
constexpr ULONG MAPI_ENVELOPE_ONLY = 0x40;
constexpr ULONG MAPI_PEEK = 0x80;

// Message flags.
constexpr ULONG MAPI_UNREAD = 0x1;

// Recipient classes.
constexpr ULONG MAPI_ORIG = 0;
constexpr ULONG MAPI_TO = 1;
constexpr ULONG MAPI_CC = 2;
constexpr ULONG MAPI_BCC = 3;

struct MapiRecipDesc {
    ULONG Reserved = 0;
    ULONG RecipClass = 0;
    QString Name;    // display name
    QString Address; // the service's address of the person
    ULONG EIDSize = 0;
    QString EntryID;
    bool operator==(const MapiRecipDesc&) const = default;
};

struct MapiFileDesc {
    ULONG Reserved = 0;
    ULONG Flags = 0;
    ULONG Position = 0;
    QString PathName;
    QString FileName;
    QString FileType;
};

struct MapiMessage {
    ULONG Reserved = 0;
    QString Subject;
    QString NoteText;
    QString MessageType;
    QString DateReceived; // "YYYY/MM/DD HH:MM", local time of delivery
    QString ConversationID;
    ULONG Flags = 0; // MAPI_UNREAD
    ULONG RecipCount = 0;
    ULONG FileCount = 0;
};

class MapiService {
public:
    virtual ~MapiService() = default;

    virtual ULONG MAPILogon(UiParam ui, const QString& profileName, const QString& password, ULONG flags,
                            ULONG reserved, LHANDLE& session) = 0;
    virtual ULONG MAPILogoff(LHANDLE session, UiParam ui, ULONG flags, ULONG reserved) = 0;
    // The next id of `messageType` after `seedId` (empty: the first), read or unread, in delivery order.
    virtual ULONG MAPIFindNext(LHANDLE session, UiParam ui, const QString& messageType, const QString& seedId,
                               ULONG flags, ULONG reserved, QString& messageId) = 0;
    virtual ULONG MAPIReadMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags, ULONG reserved,
                               MapiMessage& message, MapiRecipDesc& originator, std::vector<MapiRecipDesc>& recips,
                               std::vector<MapiFileDesc>& files) = 0;
    virtual ULONG MAPISendMail(LHANDLE session, UiParam ui, const MapiMessage& message,
                               const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>& files,
                               ULONG flags, ULONG reserved) = 0;
    virtual ULONG MAPISaveMail(LHANDLE session, UiParam ui, const MapiMessage& message,
                               const std::vector<MapiRecipDesc>& recips, const std::vector<MapiFileDesc>& files,
                               ULONG flags, ULONG reserved, QString& messageId) = 0;
    virtual ULONG MAPIDeleteMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags,
                                 ULONG reserved) = 0;
    virtual ULONG MAPIResolveName(LHANDLE session, UiParam ui, const QString& name, ULONG flags, ULONG reserved,
                                  MapiRecipDesc& recip) = 0;
    // `recipCount` is 0 on the way in and the number chosen on the way out.
    virtual ULONG MAPIAddress(LHANDLE session, UiParam ui, const QString& caption, ULONG editFields,
                              const QString& label, ULONG& recipCount, std::vector<MapiRecipDesc>& recips, ULONG flags,
                              ULONG reserved) = 0;
};

// The service the profile names ("mailroom" when it names none).
std::unique_ptr<MapiService> OpenMailService();

// The program's mail service, made by OpenMailService on first use; tests may install their own.
MapiService& Mapi();
void SetMailService(std::unique_ptr<MapiService> service);

} // namespace callnote::mail
