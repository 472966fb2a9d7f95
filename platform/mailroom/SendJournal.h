#pragma once

// A send to several mailboxes, all or none across a crash. The copies are written into the recipients'
// tmp/ first; the renames into new/ are many steps, and a crash between two of them would leave some
// recipients with the message and others without. So the sender keeps a small journal in its own
// mailbox (callnote-sending/, 0700, files 0600), written before the first copy:
//
//   <id>.staging  the copies about to be written: a crash now undoes them (the copies go from tmp/)
//   <id>.commit   all copies are written: a crash now completes them (the renames are done again)
//
// and removed when the send is over. The next logon to the mailbox finishes what a crash left. A journal
// is locked (flock) while its send runs, so a logon beside a running send leaves that one alone; it is
// written as <id>.pending and locked before it takes its name, so no logon ever sees it unlocked.

#include "platform/mailroom/Maildir.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace callnote::platform::mailroom {

// Where a mailbox keeps the journals of its sends.
QByteArray SendJournalDir(const QString& mailboxRoot);

class SendJournal {
public:
    SendJournal() = default;
    SendJournal(const SendJournal&) = delete;
    SendJournal& operator=(const SendJournal&) = delete;
    SendJournal(SendJournal&& o) noexcept;
    SendJournal& operator=(SendJournal&&) = delete;
    ~SendJournal();

    // Writes and flushes the journal of a send of `copies` (the "staging" state). 0 or an errno.
    int Begin(const QByteArray& dir, const std::vector<StagedFile>& copies);
    // Every copy is written: from here a crash completes the send. 0 or an errno.
    int Commit();
    // The send is to be undone after all (a rename failed): back to "staging", so a crash now undoes it.
    void Uncommit();
    // The send is over, done or undone: the journal goes.
    void Finish();

private:
    int fd_ = -1;
    QByteArray dir_, path_;
};

// Completes the committed sends and undoes the others that a crash cut short; the number finished.
int RecoverSends(const QByteArray& dir);

} // namespace callnote::platform::mailroom
