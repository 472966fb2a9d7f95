// How the text paths of one phone message fare with a 1 MB note of awkward shapes: one line, nothing but
// line breaks of each kind, leading tabs, commas, labels. Each path must stay linear in the size of the
// note: the figures stand beside a target that a quadratic step would miss by orders of magnitude.
//
//   bench_text [megabytes]      (default 1)

#include "bench/BenchUsage.h"
#include "logs/MessageLog.h"
#include "message/PhoneMessage.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace callnote;
using namespace callnote::message;

namespace {

constexpr double TargetMs = 200;

bool Report(const char* shape, const char* path, const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool met = ms < TargetMs;
    std::printf("%-22s %-18s %8.1f ms   target: under %.0f ms%s\n", shape, path, ms, TargetMs, met ? "" : "   MISS");
    return met;
}

} // namespace

constexpr char kUsage[] = "usage: bench_text [MEGABYTES]   (default 1: the size of the note)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc > 2 || (argc == 2 && callnote::bench::CountArgument(argv[1], 1, kUsage) < 0))
        return 2;
    const qsizetype size = qsizetype(argc > 1 ? std::max(1, std::atoi(argv[1])) : 1) * 1024 * 1024;
    const struct {
        const char* name;
        QString piece;
    } shapes[] = {
        {"one line", QStringLiteral("x")},
        {"LF only", QStringLiteral("\n")},
        {"CR only", QStringLiteral("\r")},
        {"CR LF", QStringLiteral("\r\n")},
        {"tabs", QStringLiteral("\t")},
        {"commas", QStringLiteral(",")},
        {"labels on lines", QStringLiteral("\nPHONE:\t\t")},
        {"brackets", QStringLiteral("[5]")},
    };
    bool ok = true;
    for (const auto& shape : shapes) {
        PhoneMessage msg;
        msg[CallerName] = QStringLiteral("Ann");
        msg[Company] = shape.piece.repeated(size / shape.piece.size());
        msg[Note] = shape.piece.repeated(size / shape.piece.size());
        msg.actions[2] = true;
        QString text;
        ok &= Report(shape.name, "BuildMessageText", [&] { text = BuildMessageText(msg); });
        ok &= Report(shape.name, "ParseMessageText", [&] { (void)ParseMessageText(text, QStringLiteral("S")); });
        ok &=
            Report(shape.name, "ParseMessageText raw", [&] { (void)ParseMessageText(msg[Note], QStringLiteral("S")); });
        ok &= Report(shape.name, "BuildLogLine", [&] { (void)logs::BuildLogLine(msg); });
        ok &= Report(shape.name, "ForwardNote", [&] { (void)ForwardNote(msg[Note], msg[Company], msg[Note]); });
        ok &= Report(shape.name, "BuildSubject", [&] { (void)BuildSubject(msg); });
        ok &= Report(shape.name, "ParseListEntry", [&] { (void)ParseListEntry(msg[Note], msg[Company]); });
    }
    std::printf("%s\n", ok ? "targets met" : "TARGETS MISSED");
    return 0;
}
