// callnote-launch: starts Callnote for a phone message the way a mail client's custom-message launcher
// does, and registers the phone message class with the mail client's settings.

#include "app/Settings.h"
#include "platform/handoff/CallsTopic.h"
#include "platform/handoff/ExecuteTopic.h"
#include "platform/launcher/LaunchId.h"
#include "platform/launcher/MailClientEntry.h"
#include "platform/launcher/ParameterBlock.h"
#include "services/Services.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace launcher = callnote::platform::launcher;
using callnote::app::MessageClass;

namespace {

// HelpText spells this number out as well, so the two have to change together.
constexpr int DefaultWaitSeconds = 15;

// One stream for the whole run: its buffer is written out when the static is destroyed, after main
// has returned.
QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

const char* const HelpText = R"(Usage:
  callnote-launch delivered ID    tell Callnote that a phone message was delivered
  callnote-launch open ID         open a phone message in Callnote
  callnote-launch ring NUMBER [NAME]
                                  announce an incoming call to the running Callnote ("" for a withheld number)
  callnote-launch register        register phone messages with the mail client's settings (MAILCLNT.INI)
  callnote-launch unregister      remove that registration
  callnote-launch --help          show this text
  callnote-launch --version       show the version

ID is the mail service's id of the message, the path of its Maildir file, or its Message-ID.

Options (before the command):
  --program PATH    the Callnote program to start (default: the "callnote" beside this tool, else on PATH)
  --wait SECONDS    how long to wait for Callnote to take the request (default 15)

"delivered" starts Callnote, which hands the notice to the copy already running (that copy fetches and
announces the new message) or, with none running, shows the "Callnote Notifier". "open" does the same for
one message, which the running copy (or a new one, after its first fetch) shows; it launches only while
"Launch Callnote when phone messages are opened" is on in Callnote's preferences, and it needs the
registration that "register" writes.

Hooking it into mail delivery:
  - From a delivery rule that runs a program for each new message, pass the delivered file, e.g. for a
    rule that gets the file's path in $FILE:  callnote-launch delivered "$FILE"
  - From a mail client's "run a program" action on a selected message, pass the message's Message-ID:
    callnote-launch open "<id@example.org>"
  - A script that watches the mailbox (for example with inotifywait on its new/ folder) can call
    "callnote-launch delivered PATH" for every file that appears.
Only phone messages matter to Callnote; for any other message the call does no harm.

"ring" is for a softphone or a telephone system's script: the running Callnote shows "Call from ..." with
"Take Message", and keeps the call in its history. It needs the session bus; the same call on the bus is
  busctl --user call org.callnote.Callnote /Calls org.callnote.Callnote.Calls Ring ss 555-0100 "Jane Doe"

Exit status: 0 done (or nothing to do), 1 failed, 2 wrong usage.
)";

// A path given with --program is returned unchecked; if it cannot be run, that shows when Launch
// starts it. Otherwise the copy beside this tool wins over one on PATH, and an empty result means
// that neither was found.
QString FindProgram(const QString& given) {
    if (!given.isEmpty())
        return given;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/callnote");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("callnote"));
}

// Running, and not a zombie that nobody has reaped yet.
bool Alive(qint64 pid) {
    // A stat line reads like "42 (name) S 1 ...", with the state letter two characters after the
    // closing parenthesis. The name may itself contain ")", as in "42 (a) b) Z 1", so the last one
    // in the text is the one to count from.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without a readable stat file, signal 0 asks whether the process exists and sends nothing.
    // The pid > 0 test matters, since kill with 0 would address this tool's own process group.
    if (!stat.open(QIODevice::ReadOnly))
        return pid > 0 && kill(pid_t(pid), 0) == 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

// Passes the request in a parameter block and gives the program only the block's handle. It then
// waits until the block is released, which is the sign that the request was taken. From
// WriteParameterBlock on, each failure exit discards the block, so that no unanswered request is
// left behind. The result is the tool's exit status.
int Launch(std::int16_t operation, const QString& given, const QString& programGiven, int waitSeconds) {
    if (operation == launcher::OperationOpen) {
        // The flag has three states: no value means the class is not registered (status 1), false
        // means the user switched launching off (status 0, as nothing is to be done), and true
        // goes on. "delivered" does not depend on it.
        const auto flag = launcher::LaunchOnOpenOf(launcher::ReadClassEntry(MessageClass));
        if (!flag) {
            Err() << "callnote-launch: phone messages are not registered for opening; run \"callnote-launch register\""
                     " first\n";
            return 1;
        }
        if (!*flag) {
            Err() << "callnote-launch: launching Callnote when phone messages are opened is switched off"
                     " (Preferences in Callnote)\n";
            return 0;
        }
    }
    QString error;
    const auto id = launcher::ResolveLaunchId(given, error);
    if (!id) {
        Err() << "callnote-launch: " << error << "\n";
        return 1;
    }
    // The program is looked up before the block is written, so a missing program leaves nothing to
    // discard.
    const QString program = FindProgram(programGiven);
    if (program.isEmpty()) {
        Err() << "callnote-launch: no callnote program beside this tool or on PATH\n";
        return 1;
    }
    // Handle 0 stands for failure, with the reason in error.
    const std::uint16_t handle = launcher::WriteParameterBlock(operation, *id, &error);
    if (handle == 0) {
        Err() << "callnote-launch: " << error << "\n";
        return 1;
    }
    // The program may stay on as the running copy: it gets no pipe of ours that a delivery rule would wait on.
    QProcess process;
    process.setProgram(program);
    // The handle travels as four upper-case hex digits, padded with zeros: 26 becomes "001A".
    process.setArguments({QStringLiteral("%1").arg(handle, 4, 16, QLatin1Char('0')).toUpper()});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // No program will ever take the block if the start fails, so it is discarded here at once.
    if (!process.startDetached(&pid)) {
        launcher::DiscardParameterBlock(handle);
        Err() << "callnote-launch: cannot start " << program << "\n";
        return 1;
    }
    // Widened to 64 bits before the multiplication, so that a large --wait does not overflow an
    // int.
    QDeadlineTimer deadline(qint64(waitSeconds) * 1000);
    while (!launcher::IsReleased(handle)) {
        // A program that ends without releasing the block stops the wait early, rather than
        // letting it run to the deadline.
        if (deadline.hasExpired() || !Alive(pid)) {
            launcher::DiscardParameterBlock(handle);
            Err() << "callnote-launch: " << program << " did not take the request\n";
            return 1;
        }
        QThread::msleep(10);
    }
    return 0;
}

// Registers this tool's own absolute path, so the entry does not depend on the folder the command
// was run from. A class that is registered already also counts as success; its message tells
// whether launching is on, because registration alone does not mean that "open" will launch.
int Register() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    switch (launcher::RegisterClass(MessageClass, self)) {
    case launcher::RegisterResult::Written:
        Out() << "Registered " << MessageClass << " in MAILCLNT.INI; opening a phone message launches Callnote.\n";
        return 0;
    case launcher::RegisterResult::AlreadyRegistered: {
        const bool on = *launcher::LaunchOnOpenOf(launcher::ReadClassEntry(MessageClass));
        Out() << MessageClass << " is registered already; launching on opening is " << (on ? "on" : "off")
              << " (change it in Callnote's Preferences).\n";
        return 0;
    }
    case launcher::RegisterResult::Failed:
        break;
    }
    Err() << "callnote-launch: cannot write MAILCLNT.INI\n";
    return 1;
}

// Finding nothing to remove is success too, so a script can run this repeatedly; only Failed leads
// to status 1.
int Unregister() {
    switch (launcher::UnregisterClass(MessageClass)) {
    case launcher::UnregisterResult::Removed:
        Out() << "Removed the registration of " << MessageClass << " from MAILCLNT.INI.\n";
        return 0;
    case launcher::UnregisterResult::NotRegistered:
        Out() << MessageClass << " was not registered.\n";
        return 0;
    case launcher::UnregisterResult::Failed:
        break;
    }
    Err() << "callnote-launch: cannot write MAILCLNT.INI\n";
    return 1;
}

// The running copy's Ring on the session bus, waited for within `waitSeconds`.
int Ring(const QString& number, const QString& name, int waitSeconds) {
    namespace handoff = callnote::platform::handoff;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Err() << "callnote-launch: no session bus to reach Callnote on\n";
        return 1;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(handoff::ExecuteService, handoff::CallsPath,
                                                       handoff::CallsInterface, QStringLiteral("Ring"));
    // Two strings in this order, number then name, match the "ss" signature shown in the help
    // text. A name left out on the command line goes as an empty string.
    call << number << name;
    // Only a running copy answers: the call must not start anything.
    call.setAutoStartService(false);
    // Blocks this tool until the answer or the time limit, which the bus takes in milliseconds:
    // the default 15 becomes 15000. Running out of time comes back as an error message too, as
    // does having no Callnote on the bus, so the one test below covers both.
    const QDBusMessage reply = bus.call(call, QDBus::Block, waitSeconds * 1000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        Err() << "callnote-launch: Callnote did not take the call: " << reply.errorMessage() << "\n";
        return 1;
    }
    return 0;
}

int Usage() {
    Err() << "Usage: callnote-launch [--program PATH] [--wait SECONDS] delivered|open ID | ring NUMBER [NAME] | "
             "register | unregister\n"
             "Try \"callnote-launch --help\".\n";
    return 2;
}

} // namespace

// Takes options off the front of the list until an argument does not start with "--"; that one is
// the command, and what is left must match its argument count exactly. For "--wait 5 open ID",
// waitSeconds becomes 5, the command is "open" and only ID remains. Anything that fits no form
// ends in Usage and status 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString program;
    int waitSeconds = DefaultWaitSeconds;
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            Out() << HelpText;
            return 0;
        }
        if (option == QLatin1String("--version")) {
            Out() << "callnote-launch " CALLNOTE_VERSION "\n";
            return 0;
        }
        // An option that lacks its value fails the isEmpty test and falls through to Usage.
        if (option == QLatin1String("--program") && !args.isEmpty()) {
            program = args.takeFirst();
        } else if (option == QLatin1String("--wait") && !args.isEmpty()) {
            bool ok = false;
            // toInt gives 0 for text that is no number, so ok is tested as well; "0" and negative
            // numbers are refused.
            waitSeconds = args.takeFirst().toInt(&ok);
            if (!ok || waitSeconds < 1)
                return Usage();
        } else {
            return Usage();
        }
    }
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if ((command == QLatin1String("delivered") || command == QLatin1String("open")) && args.size() == 1) {
        // Has to come before Launch, whose ResolveLaunchId call turns the given ID into the mail
        // service's id.
        callnote::services::InstallLaunchIdResolver();
        return Launch(command == QLatin1String("open") ? launcher::OperationOpen : launcher::OperationDelivered,
                      args.front(), program, waitSeconds);
    }
    // args.value(1) gives an empty string when no name was passed, where args[1] would be out of
    // range.
    if (command == QLatin1String("ring") && (args.size() == 1 || args.size() == 2))
        return Ring(args[0], args.value(1), waitSeconds);
    if (command == QLatin1String("register") && args.isEmpty())
        return Register();
    if (command == QLatin1String("unregister") && args.isEmpty())
        return Unregister();
    return Usage();
}
