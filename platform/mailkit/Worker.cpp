/*
 * Runs mail work on a thread of its own while the caller waits, and keeps the interface painting
 * during that wait. MailWorker::Run posts the work, sleeps briefly, then on the interface thread
 * spins a local event loop that shows a busy cursor and later the progress box. CallControl
 * travels with a call and carries its deadline, its cancel flag and the stage being waited for.
 * State shared by all calls sits in Calls(): the nesting depth, the work held back until the
 * outermost call ends, and the handlers for server state and remarks.
 */
#include "platform/mailkit/Worker.h"

#include "platform/Profile.h"
#include "util/BusyCursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <vector>

namespace callnote::platform::mailkit {
namespace {

// Nothing here is locked, so it belongs to the interface thread; Run touches it there alone.
struct Waiting {
    int depth = 0; // mail calls waiting on the interface thread, nested or not
    // A count, not a flag, so that QuietCalls objects can nest.
    int quiet = 0;
    std::vector<std::function<void()>> after;
    ProgressBox box;
    bool notAnswering = false;
    std::function<void(bool)> stateHandler;
    QString remark;
    std::function<void(const QString&)> remarkHandler;
};

// Process-wide: the waiting runs the one interface thread's event loop, which every desk shares.
Waiting& Calls() {
    static Waiting w;
    return w;
}

// What the worker reports back: finished, and what it threw.
struct Pending {
    // The worker writes `error` before it sets `done` under this mutex, so whoever has seen `done`
    // may read `error` without the lock.
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr error;
    QPointer<QEventLoop> loop; // touched on the interface thread only

    bool Done() {
        std::lock_guard lock(mutex);
        return done;
    }
};

// The deferred work runs from the main loop once the call that held it back has returned to its caller.
void ReleaseDeferred() {
    // The list is emptied before anything is posted, so each piece of work is handed over once, in
    // the order it came.
    auto work = std::exchange(Calls().after, {});
    for (auto& w : work)
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(w), Qt::QueuedConnection);
}

struct Depth {
    Depth() { ++Calls().depth; }
    ~Depth() {
        // Work is released when the outermost call ends; a nested call ending leaves it held.
        if (--Calls().depth == 0)
            ReleaseDeferred();
    }
};

} // namespace

namespace {

// Seconds as the settings reader takes a number (leading blanks, a sign, the digits up to the first other
// character), from 1 to a day; 0 for anything else. The whole number is looked at: the file's own integer
// reader keeps 32 bits, so that 4294967396 would come back as 100.
int LimitSeconds(const char* section, const char* key) {
    QString text;
    GetPrivateProfileString(section, key, QString(), text, 64, "MAILPROF.INI");
    const QString value = text.trimmed();
    qsizetype i = value.startsWith(u'+') ? 1 : 0;
    // "+30s" gives 30; "-5" and "abc" have no digit at the start and give 0. 4294967396 is given
    // up at 429496, the first value above 86400, so `n` cannot overflow however long the number
    // is.
    std::int64_t n = 0;
    const qsizetype first = i;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        n = n * 10 + (value[i].unicode() - u'0');
        if (n > 86400)
            return 0; // a day is far beyond any wait a person sits through: a typing slip
    }
    return i > first ? int(n) : 0;
}

} // namespace

CallLimits ReadCallLimits(const char* section) {
    // A limit that is missing, zero or unusable keeps the default that CallLimits starts with.
    CallLimits limits;
    if (const int connect = LimitSeconds(section, "ConnectTimeout"); connect > 0)
        limits.connectMs = connect * 1000;
    if (const int call = LimitSeconds(section, "CallTimeout"); call > 0)
        limits.callMs = call * 1000;
    return limits;
}

// The deadline starts to run here, not when the work starts, and quietness is read once: a
// QuietCalls that ends later does not change this call.
CallControl::CallControl(QString server, CallLimits limits)
    : server_(std::move(server)), limits_(limits), quiet_(CallsAreQuiet()),
      deadline_(Clock::now() + std::chrono::milliseconds(limits.callMs)) {}

CallControl::Clock::time_point CallControl::ConnectDeadline() const {
    // The connect limit counts from now but never reaches past the whole call's deadline: with 10
    // seconds of the call left, a 20 second connect limit yields 10.
    return std::min(deadline_, Clock::now() + std::chrono::milliseconds(limits_.connectMs));
}

int CallControl::RemainingMs(Clock::time_point until) {
    // A deadline already past gives 0, never a negative wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

void CallControl::Cancel() {
    // The flag is set before the lock is taken, so the worker can see it even while another thread
    // holds the mutex. The hook runs with the mutex held, so a SetCancelHook on another thread
    // waits for it to finish before swapping it.
    cancelled_.store(true);
    std::lock_guard lock(mutex_);
    if (cancelHook_)
        cancelHook_();
}

void CallControl::SetCancelHook(std::function<void()> hook) {
    // A cancel that came earlier does not call the new hook, so work that installs one late has to
    // look at the flag as well.
    std::lock_guard lock(mutex_);
    cancelHook_ = std::move(hook);
}

void CallControl::SetWaitingFor(const QString& what, const QStringList& args) {
    std::lock_guard lock(mutex_);
    waitingFor_ = what;
    waitArgs_ = args;
}

namespace {

using util::Filled;

// Each stage's whole sentence, so that a translation can order the words as its language does; the
// server is %1, the stage's own values follow.
struct WaitSentence {
    const char* stage;
    const char* sentence;
};
// The stage text is the lookup key and must equal what SetWaitingFor was given, letter for letter.
// The server is put in front of the stage's values, so the stage's own %1 and %2 are %2 and %3 in
// the sentence. A stage added here needs its row in CancelledSentences too.
constexpr WaitSentence WaitSentences[] = {
    {"to answer", QT_TRANSLATE_NOOP("CallControl", "Waiting for %1 to answer")},
    {"to accept the connection", QT_TRANSLATE_NOOP("CallControl", "Waiting for %1 to accept the connection")},
    {"to sign you in: finish the sign-in in your web browser",
     QT_TRANSLATE_NOOP("CallControl", "Waiting for %1 to sign you in: finish the sign-in in your web browser")},
    {"to sign you in: on any device, open %1 and enter the code %2",
     QT_TRANSLATE_NOOP("CallControl", "Waiting for %1 to sign you in: on any device, open %2 and enter the code %3")},
};
constexpr WaitSentence CancelledSentences[] = {
    {"to answer", QT_TRANSLATE_NOOP("CallControl", "Cancelled while waiting for %1 to answer.")},
    {"to accept the connection",
     QT_TRANSLATE_NOOP("CallControl", "Cancelled while waiting for %1 to accept the connection.")},
    {"to sign you in: finish the sign-in in your web browser",
     QT_TRANSLATE_NOOP("CallControl",
                       "Cancelled while waiting for %1 to sign you in: finish the sign-in in your web browser.")},
    {"to sign you in: on any device, open %1 and enter the code %2",
     QT_TRANSLATE_NOOP("CallControl", "Cancelled while waiting for %1 to sign you in: on any device, open %2 and "
                                      "enter the code %3.")},
};

util::ShownText CancelledAt(const QString& host, const QString& stage, const QStringList& args) {
    for (const WaitSentence& w : CancelledSentences)
        if (stage == QLatin1String(w.stage))
            return util::ShownText("CallControl", w.sentence, QStringList{host} + args);
    // A stage without a row still gets a sentence, in English and put together from its parts.
    return util::ShownText::Fixed(QStringLiteral("Cancelled while waiting for %1 %2.").arg(host, Filled(stage, args)));
}

} // namespace

QString CallControl::WaitingFor() const {
    std::lock_guard lock(mutex_);
    return waitingFor_.isEmpty() ? QStringLiteral("to answer") : Filled(waitingFor_, waitArgs_);
}

QString CallControl::WaitText() const {
    QString stage;
    QStringList args;
    {
        // Stage and values are copied together under the lock, so they belong to each other;
        // translating then happens without holding up the worker.
        std::lock_guard lock(mutex_);
        stage = waitingFor_.isEmpty() ? QStringLiteral("to answer") : waitingFor_;
        args = waitArgs_;
    }
    for (const WaitSentence& w : WaitSentences)
        if (stage == QLatin1String(w.stage))
            return Filled(QCoreApplication::translate("CallControl", w.sentence), QStringList{server_} + args) +
                   QChar(0x2026);
    return QStringLiteral("Waiting for %1 %2").arg(server_, Filled(stage, args)) + QChar(0x2026);
}

util::ShownText CallControl::CancelledText(const QString& host) const {
    std::lock_guard lock(mutex_);
    return CancelledAt(host, waitingFor_.isEmpty() ? QStringLiteral("to answer") : waitingFor_, waitArgs_);
}

util::ShownText CancelledText(const QString& host, const CallControl* control) {
    // Without a control no stage is known, so the text falls back to waiting for an answer.
    return control ? control->CancelledText(host) : CancelledAt(host, QStringLiteral("to answer"), {});
}

void SetProgressBox(ProgressBox box) {
    Calls().box = std::move(box);
}

const ProgressBox& CurrentProgressBox() {
    return Calls().box;
}

bool MailCallInProgress() {
    return Calls().depth > 0;
}

void AfterMailCall(std::function<void()> work) {
    if (!work)
        return;
    // With no call waiting, the work runs at once, before this function returns; otherwise it is
    // queued until the outermost call is over.
    if (MailCallInProgress())
        Calls().after.push_back(std::move(work));
    else
        work();
}

QuietCalls::QuietCalls() {
    ++Calls().quiet;
}
QuietCalls::~QuietCalls() {
    --Calls().quiet;
}
bool CallsAreQuiet() {
    return Calls().quiet > 0;
}

bool ServerNotAnswering() {
    return Calls().notAnswering;
}

void NoteServerAnswering(bool answering) {
    Waiting& w = Calls();
    // The handler hears of changes only, not of every call. The new state is stored first, so a
    // handler that asks ServerNotAnswering gets the new answer.
    if (w.notAnswering == !answering)
        return;
    w.notAnswering = !answering;
    if (w.stateHandler)
        w.stateHandler(w.notAnswering);
}

void SetServerStateHandler(std::function<void(bool)> handler) {
    Calls().stateHandler = std::move(handler);
}

QString ServiceRemark() {
    return Calls().remark;
}

void NoteServiceRemark(const QString& text) {
    Waiting& w = Calls();
    // The same remark again is not reported, and the stored text is already the new one when the
    // handler runs.
    if (w.remark == text)
        return;
    w.remark = text;
    if (w.remarkHandler)
        w.remarkHandler(w.remark);
}

void SetServiceRemarkHandler(std::function<void(const QString&)> handler) {
    Calls().remarkHandler = std::move(handler);
}

// ---- the worker thread -----------------------------------------------------------------------------------

class MailWorker::Thread {
public:
    Thread() {
        thread_.setObjectName("mail worker");
        // Calls queued to an object run on the thread it lives in, so moving context_ is what
        // sends the work to thread_. They run one after another, in the order posted.
        context_.moveToThread(&thread_);
        thread_.start();
    }
    ~Thread() {
        // quit ends the thread's event loop once the current work returns, and wait holds the
        // destructor until then, so context_ is not destroyed under running work.
        thread_.quit();
        thread_.wait();
    }
    QObject* Context() { return &context_; }

private:
    QThread thread_;
    QObject context_;
};

MailWorker::MailWorker() : thread_(std::make_unique<Thread>()) {}
MailWorker::~MailWorker() = default;

// Returns only when the work has ended: neither the deadline nor a cancel is looked at here, so
// the work itself must heed them.
void MailWorker::Run(CallControl& control, const std::function<void()>& work) {
    // Shared with the worker's lambdas, since the queued quit may be delivered after this function
    // has returned.
    auto pending = std::make_shared<Pending>();
    QCoreApplication* app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        thread_->Context(),
        [pending, &work, app] {
            try {
                // `work` is held by reference, which holds good because Run waits for `done`, and
                // that is set only after this call. Nothing behind that point may use it.
                work();
            } catch (...) {
                pending->error = std::current_exception();
            }
            {
                std::lock_guard lock(pending->mutex);
                pending->done = true;
            }
            pending->cv.notify_all();
            // The loop may only be touched on the interface thread, so the quit is posted there
            // instead of being called from the worker.
            if (app)
                QMetaObject::invokeMethod(
                    app,
                    [pending] {
                        if (pending->loop)
                            pending->loop->quit();
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);

    // Most calls end within a few milliseconds (an answer from memory or a quick server): they cost no
    // local loop at all.
    const bool interfaceThread = app && QThread::currentThread() == app->thread();
    {
        std::unique_lock lock(pending->mutex);
        // Any other thread, or a program without an application object, sleeps until the work is
        // done and so never enters the loop below.
        if (!interfaceThread)
            pending->cv.wait(lock, [&] { return pending->done; });
        else
            pending->cv.wait_for(lock, std::chrono::milliseconds(5), [&] { return pending->done; });
    }
    if (!pending->Done()) {
        // Counted from here, not from the start of Run: during the short sleep above no events are
        // handled, so nothing on this thread could ask.
        const Depth depth;
        auto busy = std::make_unique<util::BusyCursor>();
        QEventLoop loop;
        // Set before any event is handled again. Work that ends between the short sleep and exec
        // has its quit still in the queue, and exec delivers it.
        pending->loop = &loop;
        const bool withBox = !control.Quiet() && bool(Calls().box);
        bool boxDue = false, boxShown = false;
        QTimer boxTimer;
        boxTimer.setSingleShot(true);
        boxTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&boxTimer, &QTimer::timeout, &loop, [&] {
            // The timer only leaves the loop; the box is opened further down, outside the timer's
            // handler.
            boxDue = true;
            loop.quit();
        });
        if (withBox)
            boxTimer.start(ProgressDelayMs);
        while (!pending->Done()) {
            // Paint, timers and sockets go on; keys and clicks wait until the call is over.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            if (pending->Done())
                break;
            if (boxDue && !boxShown) {
                boxShown = true;
                busy.reset();
                // The worker's quit may be delivered while the box is up and then has no effect on
                // the local loop, which is not running. That is why `done` is tested again before
                // the next exec. If the box returns early, the wait goes on under the busy cursor
                // and the box is not shown again.
                Calls().box(control, [pending] { return pending->Done(); });
                if (!pending->Done())
                    busy = std::make_unique<util::BusyCursor>();
            }
        }
        // A quit still in the queue finds no loop and does nothing.
        pending->loop = nullptr;
    }
    // An exception from the work surfaces here, on the caller's thread, as if the work had been
    // called directly.
    if (pending->error)
        std::rethrow_exception(pending->error);
}

} // namespace callnote::platform::mailkit
