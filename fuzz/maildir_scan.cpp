// The mailroom's scan of a mailbox on files of any content: the input is split at lines "--next--" into
// up to four message files in new/, and the mailbox is listed and each message read the way the window
// does. Every listed message must read; nothing may crash or hang.

#include "fuzz/FuzzSupport.h"
#include "mail/Mapi.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace callnote::mail;
using namespace callnote::platform::mailroom;

namespace {

QString Room() {
    static const QString room = callnote::fuzz::ScratchWorld() + QStringLiteral("/room");
    return room;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(CreateMailroom(Room()));
    FUZZ_CHECK(AddMailbox(Room(), QStringLiteral("bob"), QStringLiteral("Bob Jones")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString inbox = Room() + QStringLiteral("/bob/");
    for (const char* sub : {"new", "cur", "tmp"})
        for (const QString& f : QDir(inbox + QLatin1String(sub)).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(inbox + QLatin1String(sub) + QLatin1Char('/') + f);
    const QList<QByteArray> files = bytes.split('\n');
    QByteArray file;
    int n = 0;
    const auto put = [&] {
        QFile f(inbox + QStringLiteral("new/%1.fuzz.host").arg(++n));
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        f.write(file);
        file.clear();
    };
    for (const QByteArray& line : files) {
        if (line == "--next--" && n < 3)
            put();
        else
            file += line + '\n';
    }
    put();

    MailroomService s;
    LHANDLE h = 0;
    FUZZ_CHECK(s.LogonTo(Room(), QStringLiteral("bob"), h) == SUCCESS_SUCCESS);
    int listed = 0;
    QString id;
    for (ULONG rc = s.MAPIFindNext(h, 0, QStringLiteral("IPM.CallnoteSlip.PhoneMsg"), {}, 0, 0, id); rc == 0;
         rc = s.MAPIFindNext(h, 0, QStringLiteral("IPM.CallnoteSlip.PhoneMsg"), id, 0, 0, id)) {
        FUZZ_CHECK(++listed <= n);
        MapiMessage m;
        MapiRecipDesc from;
        std::vector<MapiRecipDesc> to;
        std::vector<MapiFileDesc> attachments;
        FUZZ_CHECK(s.MAPIReadMail(h, 0, id, MAPI_ENVELOPE_ONLY | MAPI_PEEK, 0, m, from, to, attachments) == 0);
        FUZZ_CHECK(s.MAPIReadMail(h, 0, id, 0, 0, m, from, to, attachments) == 0);
    }
    return 0;
}
