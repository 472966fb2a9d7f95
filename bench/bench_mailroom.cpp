// How the mailroom fares with a big mailbox: 10,000 phone messages among 100,000 messages.
//
// Prints, in one run and as whole figures, the enumeration with envelope reads that a forced fetch
// makes (right after a save, so the folder is listed again), the enumeration that finds nothing
// changed, and the heap the service holds; the targets stand beside them. Warm page cache: the files
// have just been written.

#include "mail/Mapi.h"
#include "platform/mailroom/Files.h"
#include "platform/mailroom/Maildir.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/MimeMessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace callnote::mail;
using namespace callnote::platform::mailroom;

namespace {

constexpr int kMessages = 100000;
constexpr int kPhoneEvery = 10; // every tenth message is a phone message
const QString kClass = "IPM.CallnoteSlip.PhoneMsg";

QByteArray PhoneMessage(int i) {
    MimeDraft d;
    d.subject = QString("PHONE: Caller %1\t555-%2").arg(i).arg(i % 10000, 4, 10, QChar('0'));
    d.from = {"Front Desk", "desk@mailroom.invalid"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.messageClass = kClass;
    d.body =
        QString("CALLNOTE\r\n\r\nTO:\t\tBob Jones\r\nDATE:\t\t12/21/95\t3:05 PM\r\nNAME:\t\tCaller %1\r\nOF:\t\tAcme "
                "Tools\r\nPHONE:\t\t555-0100\r\nACTION:\t\tTelephoned\r\n\t\t[0]\r\nMESSAGE:\tPlease call back.")
            .arg(i)
            .toUtf8();
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

QByteArray OrdinaryMessage(int i) {
    MimeDraft d;
    d.subject = QString("Minutes of meeting %1").arg(i);
    d.from = {"Someone Else", "someone@example.org"};
    d.to = {{"Bob Jones", "bob@mailroom.invalid"}};
    d.body = QByteArray("Hello,\n\nthe minutes are below.\n\n") + QByteArray(1500, 'm') + "\n";
    d.date = QDateTime::currentDateTime();
    return BuildMessage(d);
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct Enumeration {
    qint64 ms = 0;
    int found = 0;
};

Enumeration Enumerate(MailroomService& s, LHANDLE h, bool envelopes) {
    QElapsedTimer t;
    t.start();
    Enumeration e;
    QString id;
    MapiMessage m;
    MapiRecipDesc from;
    std::vector<MapiRecipDesc> to;
    std::vector<MapiFileDesc> files;
    for (ULONG rc = s.MAPIFindNext(h, 0, kClass, {}, 0, 0, id); rc == SUCCESS_SUCCESS;
         rc = s.MAPIFindNext(h, 0, kClass, id, 0, 0, id)) {
        if (envelopes && s.MAPIReadMail(h, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, files) != 0)
            continue;
        ++e.found;
    }
    e.ms = t.elapsed();
    return e;
}

qint64 Median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString room = dir.path() + "/mailroom";
    if (!CreateMailroom(room) || !AddMailbox(room, "bob", "Bob Jones")) {
        std::fprintf(stderr, "cannot make a mailroom in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("Building a mailbox of %d messages, %d of them phone messages...\n", kMessages,
                kMessages / kPhoneEvery);
    std::fflush(stdout);
    QElapsedTimer build;
    build.start();
    const QByteArray box = QFile::encodeName(MailboxPath(room, "bob"));
    for (int i = 0; i < kMessages; ++i) {
        const bool phone = i % kPhoneEvery == 0;
        const bool unread = i % 7 == 0;
        const QByteArray name = QByteArray::fromStdString(Maildir::NewUniqueName());
        const QByteArray path = box + (unread ? "/new/" + name : "/cur/" + name + ":2,S");
        QFile f(QFile::decodeName(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(phone ? PhoneMessage(i) : OrdinaryMessage(i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", path.constData());
            return 1;
        }
    }
    std::printf("built in %lld ms\n", static_cast<long long>(build.elapsed()));
    // A folder changed within the last two seconds is listed again at every look (its timestamp could
    // still move within the same tick); let it settle as it would between two minute ticks.
    QThread::msleep(2100);

    const std::size_t heapBefore = HeapInUse();
    auto service = std::make_unique<MailroomService>();
    QElapsedTimer first;
    first.start();
    LHANDLE h = 0;
    if (service->LogonTo(room, "bob", h) != 0) {
        std::fprintf(stderr, "cannot log on\n");
        return 1;
    }
    const Enumeration initial = Enumerate(*service, h, true);
    const qint64 firstMs = first.elapsed();
    const std::size_t heapAfter = HeapInUse();

    // Forced fetches, each right after a save of one phone message (ticking a follow-up box).
    std::vector<qint64> full, unchanged;
    QString someId;
    service->MAPIFindNext(h, 0, kClass, {}, 0, 0, someId);
    int found = 0;
    for (int run = 0; run < 5; ++run) {
        MapiMessage m;
        MapiRecipDesc from;
        std::vector<MapiRecipDesc> to;
        std::vector<MapiFileDesc> files;
        service->MAPIReadMail(h, 0, someId, 0, 0, m, from, to, files);
        m.NoteText += "\r\n\t\t[6]";
        QString id = someId;
        if (service->MAPISaveMail(h, 0, m, to, files, 0, 0, id) != 0) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        const auto e = Enumerate(*service, h, true);
        full.push_back(e.ms);
        found = e.found;
    }
    QThread::msleep(2100);
    for (int run = 0; run < 5; ++run)
        unchanged.push_back(Enumerate(*service, h, false).ms);

    const double heapMb = double(heapAfter > heapBefore ? heapAfter - heapBefore : 0) / (1024.0 * 1024.0);
    std::printf("\nMailbox: %d messages, %d phone messages found (first look found %d)\n\n", kMessages, found,
                initial.found);
    std::printf("%-62s %8s   %s\n", "measure", "figure", "target");
    std::printf("%-62s %5lld ms   %s\n", "first enumeration after logon (reads every file's header)",
                static_cast<long long>(firstMs), "none (once per start)");
    std::printf("%-62s %5lld ms   %s\n", "full enumeration with 10,000 envelope reads (forced fetch)",
                static_cast<long long>(Median(full)), "under 150 ms");
    std::printf("%-62s %5lld ms   %s\n", "enumeration that finds nothing changed",
                static_cast<long long>(Median(unchanged)), "under 20 ms");
    std::printf("%-62s %5.0f MB   %s\n", "memory the service holds (heap)", heapMb, "under 30 MB");
    std::printf("\n(full and unchanged: median of 5 runs)\n");
    return 0;
}
