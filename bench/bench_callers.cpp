// Figures of the caller store on a large table: one type-ahead seek (median and 99th percentile), opening
// the caller browser, and the process's peak memory.
//
//   bench_callers [callers]      (default 1000000)

#include "app/Settings.h"
#include "app/State.h"
#include "bench/BenchUsage.h"
#include "callers/CallerDatabase.h"
#include "callers/CallerLookup.h"
#include "callers/CallerStore.h"
#include "windows/Callers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace callnote;
using Clock = std::chrono::steady_clock;

namespace {

// Converts in floating point, so parts of a microsecond survive: 1500 ns gives 1.5.
double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Gives a first name, a space, one capital and 3 to 14 small letters, since length counts the
// capital and runs from 4 to 15.
QString RandomName(QRandomGenerator& rng) {
    static const char* const first[] = {"Anna",   "Bert", "Carla", "Dieter", "Émile", "Frank", "Greta", "Hans",
                                        "Ingrid", "Jörg", "Karl",  "Lena",   "Maria", "Nils",  "Otto",  "Paula"};
    // The bound of 16 is the size of the array above and has to change with it. fromUtf8 is needed
    // because some names hold letters outside ASCII.
    QString name = QString::fromUtf8(first[rng.bounded(16)]) + QLatin1Char(' ');
    const int length = 4 + int(rng.bounded(12));
    for (int i = 0; i < length; ++i)
        name += QChar(i == 0 ? 'A' + rng.bounded(26) : 'a' + rng.bounded(26));
    return name;
}

} // namespace

constexpr char kUsage[] =
    "usage: bench_callers [CALLERS]   (default 1000000; the store is built in a temporary folder)\n";

int main(int argc, char** argv) {
    if (callnote::bench::HelpAsked(argc, argv, kUsage))
        return 0;
    if (argc > 2 || (argc == 2 && callnote::bench::CountArgument(argv[1], 1, kUsage) < 0))
        return 2;
    // The platform plugin is chosen when QApplication is constructed, so this has to come first. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;

    QTemporaryDir dir;
    // Both folders are redirected before the settings are first asked for below, and dir stays
    // alive until main returns, after the store is closed.
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    auto& settings = app::CurrentSettings();
    settings.DataEnabled = 1;
    settings.CallerDbPath = dir.path() + "/CNOTE.MDB";

    callers::EngineError error;
    if (!callers::CreateCallerDatabase(settings.CallerDbPath, error)) {
        std::fprintf(stderr, "cannot create the store: %s\n", qPrintable(error.text));
        return 1;
    }
    // The fixed seed gives the same names and the same seeks at every run with the same count.
    QRandomGenerator rng(20240601);
    std::vector<QString> names;
    // The reserved capacity is also the limit of the sample: the fill loop stops collecting names
    // once it is reached, so a run with 50 callers keeps all 50.
    names.reserve(std::min(count, 20000));
    const auto fillStart = Clock::now();
    {
        // The inner scope destroys the query and the database handle before the connection is
        // dropped; Qt wants neither alive when a connection is removed.
        QSqlDatabase db = callers::OpenCallerConnection("bench-fill", settings.CallerDbPath, error);
        QSqlQuery q(db);
        // One transaction spans the whole fill. Without it every INSERT would be committed by
        // itself, which takes far longer.
        q.exec("BEGIN");
        q.prepare(R"(INSERT OR IGNORE INTO "Caller" VALUES (?, ?, ?, ?))");
        for (int i = 0; i < count; ++i) {
            // The row number in base 36 keeps rows apart that draw the same random name: row 1000
            // ends in "rs".
            const QString name = RandomName(rng) + QString::number(i, 36);
            q.bindValue(0, name);
            q.bindValue(1, QStringLiteral("Company %1").arg(i));
            // Numbers are padded to four digits and repeat after 10,000 rows: row 42 gets
            // 555-0042, row 12345 gets 555-2345.
            q.bindValue(2, QStringLiteral("555-%1").arg(i % 10000, 4, 10, QChar('0')));
            q.bindValue(3, callers::CallerKey(name));
            q.exec();
            if (names.size() < names.capacity())
                names.push_back(name);
        }
        q.exec("COMMIT");
    }
    callers::DropCallerConnection("bench-fill");
    std::printf("callers stored:            %d (filled in %.1f s)\n", count,
                std::chrono::duration<double>(Clock::now() - fillStart).count());

    callers::OpenCallerStore();
    if (!app::State().CallerStoreOpen)
        return 1;
    // Prefixes of 3 to 8 characters as a user types them, in lower case; a tenth of them match nothing.
    std::vector<QString> typed;
    for (int i = 0; i < 20000; ++i) {
        // The sample is never empty, because count is at least 1. All prefixes are made before the
        // timing, so cutting strings is not part of a seek's figure.
        const QString& n = names[rng.bounded(int(names.size()))];
        QString t = n.left(3 + int(rng.bounded(6))).toLower();
        if (i % 10 == 0)
            t += QStringLiteral("qzx");
        typed.push_back(t);
    }
    for (int i = 0; i < 1000; ++i) // warm the cache
        callers::LookupCaller(typed[i]);
    std::vector<double> times;
    times.reserve(typed.size());
    int completed = 0;
    for (const QString& t : typed) {
        const auto start = Clock::now();
        const callers::LookupResult r = callers::LookupCaller(t);
        // The clock is read before push_back runs, so only the lookup itself is counted.
        times.push_back(Micros(Clock::now() - start));
        completed += r.action == callers::LookupResult::Action::Complete;
    }
    // The percentiles are read by position, which needs sorted times: of 20,000 seeks, entries
    // 10,000 and 19,800 are printed.
    std::sort(times.begin(), times.end());
    std::printf("LookupCaller seek:         median %.1f us, 99th percentile %.1f us (%zu seeks, %d completed)\n",
                times[times.size() / 2], times[times.size() * 99 / 100], times.size(), completed);

    const auto openStart = Clock::now();
    {
        windows::Callers browser;
        browser.show();
        // Firing the timer's signal by name runs what is directly connected to it at once, inside
        // the measured time, instead of waiting for an event loop that never runs here.
        QMetaObject::invokeMethod(browser.Timer1, "timeout");
        const double ms = Micros(Clock::now() - openStart) / 1000.0;
        const auto* mapper = browser.findChild<QDataWidgetMapper*>();
        std::printf("opening the browser:       %.1f ms (%d rows read, showing \"%s\")\n", ms,
                    mapper ? mapper->model()->rowCount() : -1, qPrintable(browser.tbName->text()));
    }
    callers::CloseCallerStore();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so 204800 prints as 200.0. It is a high-water mark and
    // therefore includes the fill as well as the seeks and the browser.
    std::printf("peak memory:               %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
