// Works a mailroom from a process of its own, for the tests that need a second program: parallel
// deliveries, a save racing a read, and the round trip through another mail reader.
//
//   mailroom_helper send DIR FROM TO[,TO...] COUNT TAG    COUNT phone messages "TAG #i"
//   mailroom_helper send-hex DIR FROM TO SUBJECT BODY     one message, subject and body in hex
//   mailroom_helper dump DIR MAILBOX CLASS                every message of CLASS, one line each
//   mailroom_helper save DIR MAILBOX ID COUNT             COUNT saves, bodies alternating two texts
//   mailroom_helper churn DIR MAILBOX CLASS               deletes and restores every message, until killed
//
// Exit code 0, or the first failing result code (or 100 for a wrong command line).

#include "mail/Mapi.h"
#include "platform/mailroom/MailroomService.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace callnote::mail;
using callnote::platform::mailroom::MailroomService;

namespace {

const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

// The two bodies a save alternates between: long enough that a partial file would show.
QString SaveBody(int i) {
    return (QString(99, i % 2 ? 'B' : 'A') + "\n").repeated(2000); // short lines: see the door's limits
}

ULONG Send(MailroomService& s, LHANDLE h, const QStringList& to, const QString& subject, const QString& body) {
    MapiMessage m;
    m.Subject = subject;
    m.NoteText = body;
    m.MessageType = kClass;
    std::vector<MapiRecipDesc> recips;
    for (const auto& box : to) {
        MapiRecipDesc r;
        if (ULONG rc = s.MAPIResolveName(h, 0, box, 0, 0, r))
            return rc;
        recips.push_back(r);
    }
    m.RecipCount = ULONG(recips.size());
    return s.MAPISendMail(h, 0, m, recips, {MapiFileDesc{}}, 0, 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 4)
        return 100;
    MailroomService s;
    LHANDLE h = 0;
    if (ULONG rc = s.LogonTo(a[1], a[2], h))
        return int(rc);
    const QString& command = a[0];
    if (command == "send" && a.size() == 6) {
        const int count = a[4].toInt();
        for (int i = 0; i < count; ++i)
            if (ULONG rc = Send(s, h, a[3].split(','), a[5] + " #" + QString::number(i),
                                a[5] + "\tbody " + QString::number(i) + "\r\nsecond line"))
                return int(rc);
        return 0;
    }
    if (command == "send-hex" && a.size() == 6)
        return int(Send(s, h, a[3].split(','), QString::fromUtf8(QByteArray::fromHex(a[4].toLatin1())),
                        QString::fromUtf8(QByteArray::fromHex(a[5].toLatin1()))));
    if (command == "dump" && a.size() == 4) {
        QString id;
        for (ULONG rc = s.MAPIFindNext(h, 0, a[3], {}, 0, 0, id); rc == 0;
             rc = s.MAPIFindNext(h, 0, a[3], id, 0, 0, id)) {
            MapiMessage peek, full;
            MapiRecipDesc from;
            std::vector<MapiRecipDesc> to;
            std::vector<MapiFileDesc> files;
            if (ULONG r = s.MAPIReadMail(h, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, peek, from, to, files))
                return int(r);
            if (ULONG r = s.MAPIReadMail(h, 0, id, 0, 0, full, from, to, files))
                return int(r);
            const QStringList fields{id,
                                     (peek.Flags & MAPI_UNREAD) ? "unread" : "read",
                                     full.DateReceived,
                                     QString::fromLatin1(full.Subject.toUtf8().toHex()),
                                     QString::fromLatin1(full.NoteText.toUtf8().toHex()),
                                     QString::fromLatin1(from.Name.toUtf8().toHex()),
                                     QString::fromLatin1(from.Address.toUtf8().toHex())};
            std::puts(fields.join('\t').toUtf8().constData());
        }
        return 0;
    }
    if (command == "save" && a.size() == 5) {
        const int count = a[4].toInt();
        for (int i = 0; i < count; ++i) {
            MapiMessage m;
            MapiRecipDesc from;
            std::vector<MapiRecipDesc> to;
            std::vector<MapiFileDesc> files;
            if (ULONG rc = s.MAPIReadMail(h, 0, a[3], 0, 0, m, from, to, files))
                return int(rc);
            m.NoteText = SaveBody(i);
            QString id = a[3];
            if (ULONG rc = s.MAPISaveMail(h, 0, m, to, files, 0, 0, id))
                return int(rc);
        }
        return 0;
    }
    if (command == "churn" && a.size() == 4) {
        QStringList ids;
        QString id;
        for (ULONG rc = s.MAPIFindNext(h, 0, a[3], {}, 0, 0, id); rc == 0;
             rc = s.MAPIFindNext(h, 0, a[3], id, 0, 0, id))
            ids << id;
        std::puts("churning");
        std::fflush(stdout);
        for (;;)
            for (const QString& each : ids) {
                if (ULONG rc = s.MAPIDeleteMail(h, 0, each, 0, 0))
                    return int(rc);
                if (ULONG rc = s.MAPIRestoreMail(h, 0, each, 0, 0))
                    return int(rc);
            }
    }
    return 100;
}
