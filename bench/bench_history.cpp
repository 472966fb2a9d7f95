// Speed of the call history: Find over the pending list, search, the History window and a report, each
// printed beside its target, with MISS when it misses.
//
//   bench_history [rows]     (default 1000000 history rows; the file is built in a temporary folder)

#include "bench/BenchUsage.h"
#include "history/HistoryStore.h"
#include "windows/History.h"
#include "windows/IconTagList.h"
#include "windows/PendingFilter.h"
#include "windows/Reports.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace callnote;

namespace {

// Takes a copy, so sorting leaves the caller's times in their order. An even count gives the upper
// of the two middle values, 3 for {4, 1, 3, 2}, and an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A figure equal to its target passes. The comparison uses the unrounded value, and the flush
// shows each line at once during a long run.
void Print(const char* what, double ms, double target) {
    std::printf("%-58s %9.2f ms   target <= %6.0f ms%s\n", what, ms, target, ms <= target ? "" : "   MISS");
    std::fflush(stdout);
}

// RandomMessage counts on exactly 20 first names here and 50 last names below; a change in length
// has to be made there too.
const char* const FirstNames[] = {"John", "Ann",   "Maria", "Jürgen", "Li",   "Olga", "Pierre", "Aisha", "Tom",  "Eva",
                                  "Raj",  "Sofia", "Ken",   "Ines",   "Omar", "Nora", "Paul",   "Mia",   "Ivan", "Lea"};
const char* const LastNames[] = {
    "Smith",    "Müller", "Garcia",  "Chen",    "Petrov",   "Dubois",   "Khan",    "Brown",  "Rossi",    "Novak",
    "Kowalski", "Silva",  "Tanaka",  "Jensen",  "Ortiz",    "Weber",    "Nguyen",  "Murphy", "Costa",    "Schulz",
    "Hansen",   "Moreau", "Fischer", "Lopez",   "Young",    "King",     "Wright",  "Scott",  "Green",    "Baker",
    "Adams",    "Nelson", "Hill",    "Ramirez", "Campbell", "Mitchell", "Roberts", "Carter", "Phillips", "Evans",
    "Turner",   "Torres", "Parker",  "Collins", "Edwards",  "Stewart",  "Flores",  "Morris", "Rivera",   "Cook"};
// Words may be added freely, since the draw uses the array's size, but they are read as Latin-1
// and should stay plain ASCII.
const char* const Words[] = {"order",   "invoice", "delivery", "meeting", "contract", "urgent", "price",
                             "quote",   "visit",   "callback", "payment", "shipment", "repair", "warranty",
                             "account", "renewal", "schedule", "project", "sample",   "report", "budget",
                             "review",  "offer",   "question", "support", "refund",   "ticket", "status"};

// Name, company and phone depend on callerIndex alone, so a caller looks the same in every
// message; recipient, note and follow-up boxes are drawn from rng. Index 12345 gives "Olga
// Murphy12", Company 445 and 555-4345. The 20 by 50 names make 1000 pairs, and the number behind
// the name tells later rounds apart.
message::PhoneMessage RandomMessage(QRandomGenerator& rng, int callerIndex) {
    message::PhoneMessage m;
    const int first = callerIndex % 20, last = (callerIndex / 20) % 50;
    m[message::CallerName] = QString::fromUtf8(FirstNames[first]) + u' ' + QString::fromUtf8(LastNames[last]) +
                             QString::number(callerIndex / 1000);
    m[message::Company] = QStringLiteral("Company %1").arg(callerIndex % 700);
    m[message::Phone] = QStringLiteral("555-%1").arg(1000 + callerIndex % 9000);
    m[message::To] = QStringLiteral("Person %1").arg(rng.bounded(60));
    QStringList note;
    // The word count, 3 to 10, is drawn once in the loop's initializer. Adding or moving a draw
    // from rng changes all the data generated after it.
    for (int w = 0, n = 3 + int(rng.bounded(8)); w < n; ++w)
        note << QString::fromLatin1(Words[rng.bounded(int(std::size(Words)))]);
    note << QString::number(rng.bounded(100000));
    m[message::Note] = note.join(u' ');
    m.actions[0] = true;
    for (int i = message::FirstFollowUpBox; i < message::ActionBoxCount; ++i)
        m.actions[size_t(i)] = rng.bounded(5) == 0;
    return m;
}

// Types each search into the bar letter by letter and deletes it again, timing every step. Needs a
// QApplication, as it creates widgets.
void BenchFind() {
    windows::IconTagList list;
    list.resize(500, 300);
    QLineEdit bar;
    windows::PendingFilter filter(list, bar);
    QRandomGenerator rng(7);
    std::vector<windows::PendingRow> rows;
    for (int i = 0; i < 10000; ++i) {
        const auto m = RandomMessage(rng, int(rng.bounded(20000)));
        windows::PendingRow r;
        // The row number as 16 hex digits makes the id unique: row 255 starts with
        // 00000000000000ff.
        r.id = QStringLiteral("%1-phone-message").arg(i, 16, 16, QLatin1Char('0'));
        r.unread = i % 3 == 0;
        r.caller = m[message::CallerName];
        r.phone = m[message::Phone];
        r.received = QStringLiteral("03/04/26     9:15 A");
        rows.push_back(r);
        // The row gets no company or note here; the filter receives them separately under the
        // row's id, so both have to use the same one.
        filter.SetDetails(r.id, m[message::Company], m[message::Note]);
    }
    list.SetRows(rows);
    list.show();
    // The list is shown and the filter opened before the clock starts, so their first-time cost
    // stays out of the keystroke figures.
    filter.Open();
    QApplication::processEvents();
    std::vector<double> times;
    QElapsedTimer t;
    for (const QString& typed : {QStringLiteral("muller"), QStringLiteral("garcia inv"), QStringLiteral("555-12"),
                                 QStringLiteral("company 42")}) {
        for (int n = 1; n <= typed.size(); ++n) {
            t.start();
            bar.setText(typed.left(n));
            // Item views put off their layout until events are handled. Forcing it here brings
            // that work into the keystroke's time.
            list.doItemsLayout();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        // Deleting runs down to the empty text, so "muller" yields 6 typed and 6 deleted steps,
        // and the four searches together 64 timings.
        for (int n = typed.size() - 1; n >= 0; --n) {
            t.start();
            bar.setText(typed.left(n));
            list.doItemsLayout();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    Print("Find over 10,000 pending: one keystroke, median", Median(times), 10);
    Print("Find over 10,000 pending: one keystroke, slowest", *std::max_element(times.begin(), times.end()), 10);
}

} // namespace

constexpr char kUsage[] = "usage: bench_history [ROWS]   (default 1000000; the file is built in a temporary folder)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc > 2 || (argc == 2 && callnote::bench::CountArgument(argv[1], 1, kUsage) < 0))
        return 2;
    // Has to be set before QApplication is constructed, which picks the platform plugin; a
    // platform named in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int total = argc > 1 ? std::atoi(argv[1]) : 1000000;

    BenchFind();

    QTemporaryDir dir;
    QString error;
    // The store is declared after dir and so is destroyed before the temporary folder is removed.
    auto store = callers::HistoryStore::Open(dir.filePath(QStringLiteral("history.db")), &error);
    if (!store) {
        std::fprintf(stderr, "cannot open the history: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    QRandomGenerator rng(11);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    const qint64 yearSecs = 365LL * 24 * 3600;
    std::vector<callers::HistoryRecord> batch;
    for (int i = 0; i < total; ++i) {
        callers::HistoryRecord r;
        r.direction = i % 2 ? callers::HistoryDirection::Received : callers::HistoryDirection::Sent;
        r.msg = RandomMessage(rng, int(rng.bounded(50000)));
        // Spreads the rows evenly over 2025, with row 500,000 of a million half a year in. The
        // product needs 64 bits, and multiplying before dividing matters: 31,536,000 / 1,000,000
        // would be cut to 31 seconds a row and leave the last days empty.
        r.at = start.addSecs(qint64(i) * yearSecs / total);
        // Only received calls, the odd rows, carry a mail id and a sender.
        if (r.direction == callers::HistoryDirection::Received) {
            r.mailId = QStringLiteral("%1").arg(i, 16, 16, QLatin1Char('0'));
            r.sender = QStringLiteral("Person %1").arg(rng.bounded(60));
        }
        batch.push_back(std::move(r));
        // The second condition writes the remainder: 50,000 rows go in as 20,000, 20,000 and
        // 10,000. Batches also keep the records held in memory few.
        if (batch.size() == 20000 || i == total - 1) {
            if (!store->AddMany(batch)) {
                std::fprintf(stderr, "cannot fill the history: %s\n", qPrintable(store->LastError()));
                return 1;
            }
            batch.clear();
        }
    }
    std::printf("(filled %d history rows in %.1f s)\n", total, t.elapsed() / 1000.0);

    // The History window, from nothing to its first rows painted.
    {
        t.start();
        windows::History window(nullptr, {}, store.get());
        window.show();
        QApplication::processEvents();
        // repaint draws immediately instead of queueing a paint event, so the figure below
        // includes the painted page.
        window.repaint();
        Print("History window opens on the history (first page painted)", t.nsecsElapsed() / 1e6, 200);

        // A search as the window runs it on a keystroke: the first page of results, painted. The number of
        // matches is counted once the typing pauses; it is shown for what it costs.
        std::vector<double> times, counts;
        // Besides plain names and words, the list holds quotes, a percent sign, an asterisk, a
        // leading minus and non-Latin scripts, some of which query languages treat specially.
        const QStringList searches = {"Müller",        "garcia",        "invoice renewal", "555-1234",
                                      "\"quote\"",     "50%",           "Company 17",      "Tanaka3",
                                      "NEAR warranty", "o'brien",       "Петров",          "refund*",
                                      "Smith12",       "ticket status", "Evans4",          "budget -review",
                                      "東京",          "Hill",          "Kowalski7",       "sample"};
        // The first round only warms the caches; the second is recorded, giving 20 values for each
        // median.
        for (int round = 0; round < 2; ++round) {
            for (const QString& s : searches) {
                t.start();
                window.tbSearch()->setText(s);
                window.lvCalls()->repaint();
                if (round == 1)
                    times.push_back(t.nsecsElapsed() / 1e6);
                // The count is timed on the store directly, with the same text and a clock of its
                // own, so it does not enter the first page's figure.
                callers::HistoryQuery q;
                q.search = s;
                t.start();
                (void)store->Count(q);
                if (round == 1)
                    counts.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        Print("Search over the history: first page shown, median", Median(times), 30);
        std::printf("%-58s %9.2f ms   (no target)\n", "Search over the history: first page shown, slowest",
                    *std::max_element(times.begin(), times.end()));
        std::printf("%-58s %9.2f ms   (after typing pauses)\n", "Search over the history: matches counted, median",
                    Median(counts));
    }

    // A report over the whole year, drawn.
    {
        windows::Reports reports(store.get());
        reports.resize(800, 500);
        reports.show();
        QApplication::processEvents();
        // The range covers every row of the fill. Setting it and handling the events happens
        // before any clock starts.
        reports.dtFrom()->setDate(QDate(2025, 1, 1));
        reports.dtTo()->setDate(QDate(2025, 12, 31));
        QApplication::processEvents();
        const char* names[] = {"Report over a year: calls per day, drawn", "Report over a year: calls per week, drawn",
                               "Report over a year: calls per caller, drawn",
                               "Report over a year: calls per recipient, drawn"};
        // The same number serves as combo box index, ReportKind value and index into names, so the
        // three orders have to agree.
        for (int kind = 0; kind < 4; ++kind) {
            // With signals blocked, changing the kind cannot set off a refresh through the combo
            // box before the clock starts; the explicit Refresh is the one measured.
            reports.cbKind()->blockSignals(true);
            reports.cbKind()->setCurrentIndex(kind);
            reports.cbKind()->blockSignals(false);
            t.start();
            reports.Refresh();
            reports.repaint();
            QApplication::processEvents();
            Print(names[kind], t.nsecsElapsed() / 1e6, 300);
            // Fetches the same report again without the window, to show how much of the time above
            // goes into the figures and not the drawing.
            t.start();
            (void)store->Report(callers::HistoryStore::ReportKind(kind), QDate(2025, 1, 1), QDate(2025, 12, 31));
            std::printf("%-58s %9.2f ms   (of which the figures)\n", "", t.nsecsElapsed() / 1e6);
        }
    }
    return 0;
}
