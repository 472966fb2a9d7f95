#include "platform/mailroom/MailboxWatch.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace callnote::platform::mailroom {
namespace {

// A delivery is a rename into new/ (or, from a careless program, a file written there in place: its close
// counts, so the finished file is seen); reading or flagging a message renames it within or into cur/.
constexpr uint32_t WatchedEvents =
    IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

std::unique_ptr<MailboxWatch> MailboxWatch::Start(const QString& maildir, std::function<void()> changed) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return nullptr;
    for (const char* sub : {"/new", "/cur"}) {
        if (inotify_add_watch(fd, QFile::encodeName(maildir + QLatin1String(sub)).constData(), WatchedEvents) < 0) {
            ::close(fd);
            return nullptr;
        }
    }
    return std::unique_ptr<MailboxWatch>(new MailboxWatch(fd, std::move(changed)));
}

MailboxWatch::MailboxWatch(int fd, std::function<void()> changed)
    : fd_(fd), changed_(std::move(changed)), notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)) {
    connect(notifier_.get(), &QSocketNotifier::activated, this, &MailboxWatch::Drain);
}

MailboxWatch::~MailboxWatch() {
    notifier_.reset();
    ::close(fd_);
}

// Every event queued so far is read at once, so a burst of deliveries is one call of `changed`. What the
// events name does not matter: the fetch looks at the whole mailbox anyway.
void MailboxWatch::Drain() {
    alignas(inotify_event) char buffer[16384];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN: drained
    }
    if (any && changed_)
        changed_();
}

} // namespace callnote::platform::mailroom
