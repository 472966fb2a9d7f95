#pragma once

// Kills a ten-person send at a random point and looks at what the next start leaves: every message in
// every mailbox or in none, nothing of it in anybody's tmp/, no journal. The send runs in the
// mailroom_helper program (five messages to ten people), killed with SIGKILL after a random delay between
// its start-up and its end. Shared by the test (a few trials) and bench_hostile (many).

#include "mail/Mapi.h"
#include "platform/mailroom/Mailroom.h"
#include "platform/mailroom/MailroomService.h"
#include "platform/mailroom/SendJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <limits>

namespace callnote::tests::crash {

constexpr int kRecipients = 10;
constexpr int kMessages = 5;

struct Outcome {
    int partial = 0;      // messages in some mailboxes but not all: must stay 0
    int delivered = 0;    // messages in all mailboxes
    int leftovers = 0;    // files left in the recipients' tmp/ or journals left: must stay 0
    bool midSend = false; // the kill came while messages were going out (some delivered, not all)
};

class Harness {
public:
    Harness(QString room, QString helper) : room_(std::move(room)), helper_(std::move(helper)) {}

    bool SetUp() {
        using namespace platform::mailroom;
        if (!CreateMailroom(room_) || !AddMailbox(room_, "sender", "The Sender"))
            return false;
        for (int i = 0; i < kRecipients; ++i)
            if (!AddMailbox(room_, Box(i), "Recipient " + QString::number(i)))
                return false;
        // The span a kill is drawn from: from the end of start-up to the end of a whole send.
        startMs_ = endMs_ = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) { // the first runs are slow (a cold cache)
            startMs_ = std::min(startMs_, Run(0, "calibrate", -1));
            endMs_ = std::min(endMs_, Run(kMessages, "calibrate", -1));
        }
        Clear();
        return endMs_ > startMs_;
    }
    qint64 StartMs() const { return startMs_; }
    qint64 EndMs() const { return endMs_; }

    Outcome Trial(int n) {
        const QString tag = "trial" + QString::number(n);
        const qint64 span = std::max<qint64>(1, endMs_ - startMs_);
        Run(kMessages, tag, startMs_ * 8 / 10 + qint64(QRandomGenerator::global()->bounded(quint32(span))));
        // The next start of the sender finishes what the kill left.
        {
            platform::mailroom::MailroomService s;
            mail::LHANDLE h = 0;
            s.LogonTo(room_, "sender", h);
        }
        Outcome o;
        QMap<QString, int> copies;
        for (int i = 0; i < kRecipients; ++i) {
            for (const QString& subject : Subjects(Box(i)))
                ++copies[subject];
            o.leftovers += int(QDir(room_ + "/" + Box(i) + "/tmp").entryList(QDir::Files | QDir::Hidden).size());
        }
        o.leftovers += int(QDir(QString::fromUtf8(platform::mailroom::SendJournalDir(room_ + "/sender")))
                               .entryList(QDir::Files | QDir::Hidden)
                               .size());
        for (int count : copies) {
            if (count == kRecipients)
                ++o.delivered;
            else
                ++o.partial;
        }
        o.midSend = o.partial > 0 || (o.delivered > 0 && o.delivered < kMessages);
        Clear();
        return o;
    }

private:
    static QString Box(int i) { return "r" + QString::number(i); }

    // Runs the helper for `count` messages, killed after `killMs` (never when negative); its time.
    qint64 Run(int count, const QString& tag, qint64 killMs) {
        QStringList to;
        for (int i = 0; i < kRecipients; ++i)
            to << Box(i);
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(helper_, {"send", room_, "sender", to.join(','), QString::number(count), tag});
        p.waitForStarted();
        if (killMs >= 0 && !p.waitForFinished(int(killMs))) {
            p.kill();
            p.waitForFinished();
        } else {
            p.waitForFinished();
        }
        return t.elapsed();
    }

    QStringList Subjects(const QString& box) const {
        QStringList out;
        platform::mailroom::MailroomService s;
        mail::LHANDLE h = 0;
        if (s.LogonTo(room_, box, h) != 0)
            return out;
        QString id;
        for (auto rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", {}, 0, 0, id); rc == 0;
             rc = s.MAPIFindNext(h, 0, "IPM.CallnoteSlip.PhoneMsg", id, 0, 0, id)) {
            mail::MapiMessage m;
            mail::MapiRecipDesc from;
            std::vector<mail::MapiRecipDesc> to;
            std::vector<mail::MapiFileDesc> files;
            if (s.MAPIReadMail(h, 0, id, mail::MAPI_ENVELOPE_ONLY | mail::MAPI_PEEK, 0, m, from, to, files) == 0)
                out << m.Subject;
        }
        return out;
    }

    // Empties every mailbox for the next trial.
    void Clear() const {
        for (int i = 0; i < kRecipients; ++i)
            for (const char* sub : {"/new", "/cur", "/tmp"})
                for (const QString& f : QDir(room_ + "/" + Box(i) + sub).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(room_ + "/" + Box(i) + sub + "/" + f);
    }

    QString room_, helper_;
    qint64 startMs_ = 0, endMs_ = 0;
};

} // namespace callnote::tests::crash
