#pragma once

// Watches one Maildir's new/ and cur/ through inotify: whatever puts a file there, takes one away or
// renames one (a delivery by any program, a flag changed by a mail reader) wakes the event loop. Nothing
// is polled: between changes the watch costs no time at all.

#include "mail/ChangeWatch.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace callnote::platform::mailroom {

class MailboxWatch final : public QObject, public mail::ChangeWatch {
    Q_OBJECT
public:
    // Null when the kernel gives no watch (no inotify, too many watches, the Maildir not there).
    static std::unique_ptr<MailboxWatch> Start(const QString& maildir, std::function<void()> changed);
    ~MailboxWatch() override;

private:
    MailboxWatch(int fd, std::function<void()> changed);
    void Drain();

    int fd_ = -1;
    std::function<void()> changed_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace callnote::platform::mailroom
