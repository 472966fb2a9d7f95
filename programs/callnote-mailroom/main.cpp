// callnote-mailroom: the administrator's tool for mailrooms.
//
//   callnote-mailroom create DIR
//   callnote-mailroom add DIR MAILBOX "Display Name"
//   callnote-mailroom list DIR
//   callnote-mailroom remove DIR MAILBOX [--delete-mail]
//
// Exit codes: 0 done, 1 the mailroom refused (named in the message), 2 the command line is wrong.

#include "platform/mailroom/Mailroom.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

using namespace callnote::platform::mailroom;

namespace {

constexpr int kRefused = 1;
constexpr int kUsage = 2;

void Print(FILE* to, const QString& text) {
    std::fputs((text + "\n").toLocal8Bit().constData(), to);
}

int Usage(const QString& problem = {}) {
    if (!problem.isEmpty())
        Print(stderr, "callnote-mailroom: " + problem);
    Print(stderr, "Usage:\n"
                  "  callnote-mailroom create DIR\n"
                  "  callnote-mailroom add DIR MAILBOX \"Display Name\"\n"
                  "  callnote-mailroom list DIR\n"
                  "  callnote-mailroom remove DIR MAILBOX [--delete-mail]\n"
                  "  callnote-mailroom --help | --version");
    return kUsage;
}

int Report(const MailroomResult& r, const QString& done) {
    if (!r) {
        Print(stderr, "callnote-mailroom: " + r.message);
        return kRefused;
    }
    Print(stdout, done);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    // Asked anywhere ("create --help" too), help only prints: it never becomes a folder's name.
    if (args.contains("-h") || args.contains("--help")) {
        Usage();
        return 0;
    }
    const QString command = args.takeFirst();
    // The folder and the mailbox are names, never options or nothing.
    for (qsizetype i = 0; i < std::min<qsizetype>(args.size(), 2); ++i) {
        if (i == 0 && args[i].trimmed().isEmpty())
            return Usage("the folder is empty.");
        if (args[i].startsWith('-') && args[i] != "--delete-mail")
            return Usage("unknown option \"" + args[i] + "\".");
    }
    if (command == "--version") {
        Print(stdout, QStringLiteral("callnote-mailroom " CALLNOTE_VERSION));
        return 0;
    }
    if (command == "create") {
        if (args.size() != 1)
            return Usage("create takes one folder.");
        return Report(CreateMailroom(args[0]), "Created the mailroom " + args[0] + ".");
    }
    if (command == "add") {
        if (args.size() != 3)
            return Usage("add takes a folder, a mailbox name and a display name.");
        return Report(AddMailbox(args[0], args[1], args[2]), "Added " + args[2] + " (" + args[1] + ").");
    }
    if (command == "list") {
        if (args.size() != 1)
            return Usage("list takes one folder.");
        const auto people = ReadAddressBook(args[0]);
        if (!people) {
            Print(stderr, "callnote-mailroom: " + args[0] + " is not a mailroom.");
            return kRefused;
        }
        for (const auto& p : *people)
            Print(stdout, p.mailbox + "\t" + p.displayName +
                              (MailboxExists(args[0], p.mailbox) ? QString() : QString("\t(no Maildir)")));
        return 0;
    }
    if (command == "remove") {
        const bool deleteMail = args.removeAll("--delete-mail") > 0;
        if (args.size() != 2)
            return Usage("remove takes a folder and a mailbox name (and --delete-mail to delete the mail too).");
        return Report(RemoveMailbox(args[0], args[1], deleteMail),
                      deleteMail ? "Removed " + args[1] + " and deleted the mail."
                                 : "Removed " + args[1] + " from the address book; the mail is kept.");
    }
    return Usage("unknown command \"" + command + "\".");
}
