// callnote-mailroom: the administrator's tool for mailrooms.
//
//   callnote-mailroom create DIR
//   callnote-mailroom add DIR MAILBOX "Display Name"
//   callnote-mailroom list DIR
//   callnote-mailroom remove DIR MAILBOX [--delete-mail]
//
// Exit codes: 0 done, 1 the mailroom refused (named in the message), 2 the command line is wrong.
//
// Its messages for people come in the desktop's language; what `list` prints is the address book's own
// form, which scripts read, and stays as it is, as do the command line and the version.

#include "platform/mailroom/Mailroom.h"
#include "util/Languages.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

using namespace callnote::platform::mailroom;

// The tool's texts for people, under a name of their own in the translations.
struct MailroomTool {
    Q_DECLARE_TR_FUNCTIONS(MailroomTool)
};

namespace {

// The two failure statuses stay apart so that a script can tell a refusal by the mailroom from a
// mistyped command.
constexpr int kRefused = 1;
constexpr int kUsage = 2;

// Adds the newline itself and converts to the locale's encoding.
void Print(FILE* to, const QString& text) {
    std::fputs((text + "\n").toLocal8Bit().constData(), to);
}

int Usage(const QString& problem = {}) {
    if (!problem.isEmpty())
        Print(stderr, "callnote-mailroom: " + problem);
    Print(stderr, MailroomTool::tr("Usage:") + "\n"
                                               "  callnote-mailroom create DIR\n"
                                               "  callnote-mailroom add DIR MAILBOX \"Display Name\"\n"
                                               "  callnote-mailroom list DIR\n"
                                               "  callnote-mailroom remove DIR MAILBOX [--delete-mail]\n"
                                               "  callnote-mailroom --help | --version");
    return kUsage;
}

int Report(const MailroomResult& r, const QString& done) {
    if (!r) {
        Print(stderr, "callnote-mailroom: " + r.ShownMessage());
        return kRefused;
    }
    Print(stdout, done);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    callnote::util::InstallTranslations();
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
            return Usage(MailroomTool::tr("the folder is empty."));
        if (args[i].startsWith('-') && args[i] != "--delete-mail")
            return Usage(MailroomTool::tr("unknown option \"%1\".").arg(args[i]));
    }
    if (command == "--version") {
        Print(stdout, QStringLiteral("callnote-mailroom " CALLNOTE_VERSION));
        return 0;
    }
    if (command == "create") {
        if (args.size() != 1)
            return Usage(MailroomTool::tr("create takes one folder."));
        return Report(CreateMailroom(args[0]), MailroomTool::tr("Created the mailroom %1.").arg(args[0]));
    }
    if (command == "add") {
        if (args.size() != 3)
            return Usage(MailroomTool::tr("add takes a folder, a mailbox name and a display name."));
        return Report(AddMailbox(args[0], args[1], args[2]), MailroomTool::tr("Added %1 (%2).").arg(args[2], args[1]));
    }
    if (command == "list") {
        if (args.size() != 1)
            return Usage(MailroomTool::tr("list takes one folder."));
        const auto people = ReadAddressBook(args[0]);
        if (!people) {
            Print(stderr, "callnote-mailroom: " + MailroomTool::tr("%1 is not a mailroom.").arg(args[0]));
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
            return Usage(MailroomTool::tr(
                "remove takes a folder and a mailbox name (and --delete-mail to delete the mail too)."));
        return Report(RemoveMailbox(args[0], args[1], deleteMail),
                      (deleteMail ? MailroomTool::tr("Removed %1 and deleted the mail.")
                                  : MailroomTool::tr("Removed %1 from the address book; the mail is kept."))
                          .arg(args[1]));
    }
    return Usage(MailroomTool::tr("unknown command \"%1\".").arg(command));
}
