#pragma once

// Mail calls that talk to a server run their blocking work on a thread of their own, so the window keeps
// painting while a slow or silent server is waited for. To the desk each call stays one synchronous
// call: the calling thread waits in a local event loop that takes no user input, with the busy pointer;
// after a short while a small box names the server and what it is waited for, with Cancel.
//
// Every wait on the worker is bounded twice: connecting (ConnectTimeout=, seconds) and the whole call
// (CallTimeout=, seconds), both read from the service's own section of MAILPROF.INI.
//
// While a call waits, timers, the hand-off receiver and D-Bus calls still run in that local loop. None of
// them may start another mail call or touch the form: they ask MailCallInProgress() and hand their work
// to AfterMailCall(), which runs it once the call has returned.

#include "util/ShownText.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace callnote::platform::mailkit {

struct CallLimits {
    int connectMs = 10000;
    int callMs = 30000;
};
// ConnectTimeout= and CallTimeout= of `section` in MAILPROF.INI, in seconds; a missing, zero or
// unreadable value keeps the default.
CallLimits ReadCallLimits(const char* section);

// One call's shared state between the interface thread (Cancel, the box's text) and the worker (the
// deadline, what is being waited for).
class CallControl {
public:
    using Clock = std::chrono::steady_clock;
    CallControl(QString server, CallLimits limits);

    const QString& Server() const { return server_; }
    const CallLimits& Limits() const { return limits_; }
    // Quiet calls (started by the program itself, not the user) show no box.
    bool Quiet() const { return quiet_; }

    void Cancel();
    // Run by Cancel on the interface thread: for a wait the worker cannot cut into slices (libcurl's own
    // blocking end of a message), it ends the wait from outside, e.g. by shutting the socket down. Set
    // and cleared on the worker; null for none.
    void SetCancelHook(std::function<void()> hook);
    bool Cancelled() const { return cancelled_.load(); }

    // The end of the whole call, and of a connection begun now (never beyond the call's end).
    Clock::time_point Deadline() const { return deadline_; }
    Clock::time_point ConnectDeadline() const;
    // Milliseconds left until `until`, at least 0.
    static int RemainingMs(Clock::time_point until);

    // What the worker waits for, as the rest of "Waiting for <server> …": "to answer", "to accept the
    // connection". Values the stage names are %1, %2 in `what` and given in `args`, so that the wait box
    // can show a translated sentence for the stage.
    void SetWaitingFor(const QString& what, const QStringList& args = {});
    QString WaitingFor() const;
    // "Waiting for mail.example.org to answer…"
    QString WaitText() const;
    // "Cancelled while waiting for mail.example.org to answer.", as an error text says it, with the
    // stage's own sentence for the translations.
    util::ShownText CancelledText(const QString& host) const;

private:
    QString server_;
    CallLimits limits_;
    bool quiet_;
    std::atomic<bool> cancelled_{false};
    Clock::time_point deadline_;
    mutable std::mutex mutex_;
    QString waitingFor_;
    QStringList waitArgs_;
    std::function<void()> cancelHook_;
};

// The same for a call without a control: the host was waited for "to answer".
util::ShownText CancelledText(const QString& host, const CallControl* control);

// The box shown while a call still waits after ProgressDelayMs, installed by the user interface. It shows
// control.WaitText() with a Cancel button, closes by itself once `finished()` is true, and calls
// control.Cancel() when the user cancels. Without one installed, the call just waits.
using ProgressBox = std::function<void(CallControl& control, const std::function<bool()>& finished)>;
void SetProgressBox(ProgressBox box);
// The box installed, for work that waits on a thread of its own (a dialog's trial logon); null for none.
const ProgressBox& CurrentProgressBox();
inline constexpr int ProgressDelayMs = 2000;

// True while a mail call waits (in its local loop) on the interface thread.
bool MailCallInProgress();
// Runs `work` once no mail call waits any more: at once when none does, else queued after the call.
void AfterMailCall(std::function<void()> work);

// Calls made while one of these lives were started by the program (the minute tick, a hand-off or push
// arrival), not by the user: they show no box and report a silent server quietly.
class QuietCalls {
public:
    QuietCalls();
    ~QuietCalls();
    QuietCalls(const QuietCalls&) = delete;
    QuietCalls& operator=(const QuietCalls&) = delete;
};
bool CallsAreQuiet();

// "Mail server not answering": set when a call met a silent or unreachable server, cleared by the next
// call the server answered. The window shows it through the installed handler.
bool ServerNotAnswering();
void NoteServerAnswering(bool answering);
void SetServerStateHandler(std::function<void(bool notAnswering)> handler);
// Marked for the main window, which translates the caption it shows; the text itself stays English.
inline const QString NotAnsweringText = QString::fromLatin1(QT_TRANSLATE_NOOP("MainMsg", "Mail server not answering"));

// A standing remark about the mail service that needs no box, such as a Sent copy the server refused:
// shown in the caption beside the program's name (after "not answering", which comes first) until the
// service clears it, at the next logon. Empty for none.
QString ServiceRemark();
void NoteServiceRemark(const QString& text);
void SetServiceRemarkHandler(std::function<void(const QString& remark)> handler);
inline const QString NoSentCopyText = QString::fromLatin1(QT_TRANSLATE_NOOP("MainMsg", "No Sent copy kept"));

// One thread for one service's connections (their sockets live and die there).
class MailWorker {
public:
    MailWorker();
    ~MailWorker();
    MailWorker(const MailWorker&) = delete;
    MailWorker& operator=(const MailWorker&) = delete;

    // Runs `work` on the worker and returns once it has finished (an exception it throws is thrown here).
    // On the interface thread the wait is the local loop described above; elsewhere a plain wait.
    void Run(CallControl& control, const std::function<void()>& work);

private:
    class Thread;
    std::unique_ptr<Thread> thread_;
};

} // namespace callnote::platform::mailkit
