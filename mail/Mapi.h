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
constexpr ULONG MAPI_E_TEXT_TOO_LARGE = 18;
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

// What every service answers (tests/mail/test_service_contract.cpp holds each service to it):
//
// Every call but MAPILogon: a session this service did not open, or one logged off, is refused with
// MAPI_E_INVALID_SESSION. Out-values that a failure leaves are cleared first (the id of MAPIFindNext, the
// count of MAPIAddress, the session of MAPILogon). A fault of the store or the connection is a failure
// code of its own (MAPI_E_FAILURE, MAPI_E_NETWORK_FAILURE, MAPI_E_ACCESS_DENIED, MAPI_E_DISK_FULL…),
// never an answer that reads as "nothing there".
//
// MAPILogon     SUCCESS_SUCCESS with a session other than 0. MAPI_E_LOGIN_FAILURE when the profile names
//               no account the service can use and no dialog may ask (no MAPI_LOGON_UI, none installed,
//               or what the dialog gave was refused); MAPI_USER_ABORT when its dialog was cancelled. An
//               account that is there but cannot be read fails with another code, which the program
//               shows with its number.
// MAPIFindNext  The next id of exactly `messageType` after `seedId` (empty: the first), read or unread, in
//               delivery order; the start of an enumeration is where the service looks for changes.
//               MAPI_E_NO_MESSAGES after the last and for a class with none; MAPI_E_INVALID_MESSAGE for a
//               seed that names no message of that class (gone, of another class, not an id).
//               `messageId` may be the same string as `seedId`.
// MAPIReadMail  MAPI_E_INVALID_MESSAGE for an id no message has. Without MAPI_PEEK the message is read
//               afterwards, also when only the envelope was asked for; with it the read state stays.
//               Flags carry MAPI_UNREAD as it is after the call. MAPI_ENVELOPE_ONLY leaves NoteText empty.
//               DateReceived is "YYYY/MM/DD HH:MM" in local time, the same for every read of the message.
//               The originator has class MAPI_ORIG; `recips` the people of To with class MAPI_TO and
//               RecipCount their number, or one empty record and 0; `files` one empty entry, FileCount 0.
// MAPISendMail  To the first RecipCount records of `recips`, all or none: MAPI_E_UNKNOWN_RECIPIENT when
//               there is none or one cannot be delivered to (MAPI_E_AMBIGUOUS_RECIPIENT when a name fits
//               several). Any number of records goes through; the limit of ten names is the desk's.
//               MAPI_E_TEXT_TOO_LARGE, before anything goes out, for a message its recipients would refuse
//               to open (platform/mailkit/Limits.h: CheckOutgoing); the desk checks the same first and
//               tells the person what is too long.
// MAPISaveMail  Replaces subject, note and class (an empty class keeps it) and the recipients (RecipCount 0
//               keeps them) of the message `messageId`; the id, the place in the order, DateReceived and
//               the read state stay. MAPI_E_INVALID_MESSAGE for an id no message has.
// MAPIDeleteMail Removes the message; its id is MAPI_E_INVALID_MESSAGE from then on. The message goes to
//               the mailbox's trash, kept there DeletedKeepDays() days (removed at a logon after that).
// MAPIRestoreMail Brings a deleted message back from the trash: under the same id, listed again in its
//               place, unread. MAPI_E_INVALID_MESSAGE when the trash holds no message of that id.
// MAPIResolveName One match: SUCCESS_SUCCESS with a MAPI_TO record of its name and address. None:
//               MAPI_E_UNKNOWN_RECIPIENT. Several: the pick list with MAPI_DIALOG (MAPI_USER_ABORT when
//               cancelled), else MAPI_E_AMBIGUOUS_RECIPIENT.
// MAPIAddress   The address book; MAPI_USER_ABORT when cancelled. The chosen people as MAPI_TO records and
//               their number in `recipCount`, or one empty record and 0. Without installed dialogs a
//               failure (MAPI_E_NOT_SUPPORTED or MAPI_E_FAILURE).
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
    // A service without a trash cannot bring anything back.
    virtual ULONG MAPIRestoreMail(LHANDLE session, UiParam ui, const QString& messageId, ULONG flags, ULONG reserved) {
        (void)session, (void)ui, (void)messageId, (void)flags, (void)reserved;
        return MAPI_E_NOT_SUPPORTED;
    }
    virtual ULONG MAPIResolveName(LHANDLE session, UiParam ui, const QString& name, ULONG flags, ULONG reserved,
                                  MapiRecipDesc& recip) = 0;
    // `recipCount` is 0 on the way in and the number chosen on the way out.
    virtual ULONG MAPIAddress(LHANDLE session, UiParam ui, const QString& caption, ULONG editFields,
                              const QString& label, ULONG& recipCount, std::vector<MapiRecipDesc>& recips, ULONG flags,
                              ULONG reserved) = 0;
};

// How many days a deleted message stays in the trash; the services purge older ones at logon. Set from
// the settings before a logon (at least 1).
constexpr int DefaultDeletedKeepDays = 30;
int DeletedKeepDays();
void SetDeletedKeepDays(int days);

// The service the profile names ("mailroom" when it names none).
std::unique_ptr<MapiService> OpenMailService();
// That service's name, in lower case (defined beside OpenMailService).
QString ProfileServiceName();

// The current desk's mail service, made by OpenMailService on its first use; tests may install their own.
MapiService& Mapi();
void SetMailService(std::unique_ptr<MapiService> service);
// When the profile now names another service than the one Mapi() made, replaces it with that one (no
// session of the old one may be in use any more); true when it did. A service a test installed stays.
bool FollowProfileService();

} // namespace callnote::mail
