// The printed page, read back from a PDF file the way a person reads the paper: its text lines with
// their columns (pdftotext -layout) and its rules (the page rendered at 300 dots per inch).

#include "devices/DefaultPrinter.h"
#include "devices/PrintLayout.h"
#include "tests/devices/Captions.h"
#include "tests/support/TestWorld.h"
#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/PrintMsg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cups/cups.h>

using namespace callnote;
using message::Field;

namespace {

// Prints sample phone messages into a PDF in the test world's folder, then measures that file with
// outside tools: pdftotext yields text lines or word boxes, and pdftoppm yields an image for the
// rules. PrintToPdf reuses one file name, so each page must be read before the next is printed.
// Text is compared in points and rules in dots. The dialog tests queue a handler for a modal
// dialog before the call or click that opens it, because that call does not return until the
// dialog is done.
message::PhoneMessage Sample() {
    message::PhoneMessage m;
    m[Field::Date] = "2024/05/06";
    m[Field::Time] = "10:15";
    m[Field::To] = "Pat Doe";
    m[Field::CallerName] = "Sam Caller";
    m[Field::Company] = "Acme Tools";
    m[Field::Phone] = "555-0100";
    return m;
}

// Runs a program and returns its standard output.
QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    // A failed run is reported without stopping, since the fatal ASSERT form cannot be used in a
    // function that returns a value. The caller then goes on with whatever output there was.
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The page's text lines, trailing blanks removed.
QStringList TextLines(const QString& pdf) {
    // The option keeps columns apart by blanks, and the final "-" sends the text to standard
    // output, so no second file has to be cleaned up.
    QStringList lines = QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"})).split('\n');
    // pdftotext closes a page with a form feed, which would otherwise be left as a line of its own
    // that is not empty.
    for (auto& l : lines)
        while (l.endsWith(' ') || l.endsWith('\f'))
            l.chop(1);
    return lines;
}

// Drops blank lines but leaves the leading blanks of the others alone, so their columns can still
// be compared.
QStringList NonEmpty(const QStringList& lines) {
    QStringList out;
    for (const auto& l : lines)
        if (!l.trimmed().isEmpty())
            out.append(l);
    return out;
}

// One word on the page, in points from the paper's top left.
struct Word {
    QString text;
    // The y values grow downwards, so yMin is the upper edge and a lower line has the larger yMin.
    double xMin, yMin, xMax, yMax;
};

// Picks the word elements out of the -bbox output by pattern, in the order in which the tool lists
// them. Entities such as &amp; stay encoded, so searched texts should avoid such characters.
QList<Word> Words(const QString& pdf) {
    const QString html = QString::fromUtf8(RunTool("pdftotext", {"-bbox", pdf, "-"}));
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text is the fifth capture in the element but the first member of Word.
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

// Returns the first word with exactly this text, so a word that occurs twice on the page yields
// its earlier place. The reference points into the caller's list, which must outlive it.
const Word& Find(const QList<Word>& words, const QString& text) {
    // Static, so that the reference returned for a missing word stays valid. The test is marked as
    // failed and continues with coordinates of -1.
    static const Word none{"", -1, -1, -1, -1};
    for (const auto& w : words)
        if (w.text == text)
            return w;
    ADD_FAILURE() << "no word " << text.toStdString() << " on the page";
    return none;
}

constexpr double RenderDpi = 300;
// A point is 1/72 inch: 12 points become 12 * 300 / 72 = 50 dots.
double PointsToDots(double pt) {
    return pt * RenderDpi / 72;
}

} // namespace

class PrintingTest : public tests::TestWorld {
protected:
    static void SetUpTestSuite() {
        // No print server at all: these tests must not reach one on the machine.
        qputenv("CUPS_SERVER", "/nonexistent/callnote-test/cups.sock");
        // Passing null makes CUPS go back to its default choice of server, which takes the
        // variable into account; it therefore has to be set first.
        cupsSetServer(nullptr);
    }

    // Prints one message and returns the file's path. A dpi of 0 keeps the resolution that the
    // high resolution mode chose.
    QString PrintToPdf(const message::PhoneMessage& msg, const QStringList& note, int dpi = 0) {
        const QString pdf = root() + "/page.pdf";
        // Without this, a print that wrote nothing would leave the former page to be read as the
        // new one.
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        if (dpi > 0)
            printer.setResolution(dpi);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The layout is given the resolution actually in force, which need not be the dpi
        // argument.
        EXPECT_TRUE(devices::PrintPhoneMessage(printer, printer.resolution(), msg, note));
        return pdf;
    }
};

TEST_F(PrintingTest, FieldsStandAtColumnsNineAndTwentyFiveAndTheNoteFollowsMessage) {
    auto m = Sample();
    // Boxes 0 and 2 give the two expected action lines; box 6 is ticked to show that it adds none.
    m.actions[0] = m.actions[2] = m.actions[6] = true;
    const QString pdf = PrintToPdf(m, {"first line", "second line", "third"});
    const QStringList expected = {
        "Pat Doe",
        "DATE:      2024/05/06 10:15",
        "NAME:      Sam Caller",
        "OF:        Acme Tools",
        "PHONE:     555-0100",
        "ACTION:    Telephoned",
        "           Please Call",
        "MESSAGE:   first line",
        "           second line",
        "           third",
    };
    // Blank lines are left out here; the test of the action boxes checks the one before MESSAGE.
    EXPECT_EQ(NonEmpty(TextLines(pdf)), expected);

    // Columns are counted in average character widths from the printable area's left edge, so column 25
    // lies three times as far from it as column 9.
    QPrinter printer(QPrinter::HighResolution);
    // This printer is built like the one in PrintToPdf, so its default margins stand for those of
    // the printed page.
    const double left = printer.pageLayout().paintRectPoints().left();
    const auto words = Words(pdf);
    const double label = Find(words, "DATE:").xMin - left;
    const double value = Find(words, "2024/05/06").xMin - left;
    // Columns count from one: column 9 starts after 8 widths and column 25 after 24, and 24 / 8 =
    // 3.
    EXPECT_NEAR(value / label, 3.0, 0.05);
    for (const char* l : {"NAME:", "OF:", "PHONE:", "ACTION:", "MESSAGE:"})
        EXPECT_NEAR(Find(words, l).xMin - left, label, 0.2) << l;
    for (const char* v : {"Sam", "Acme", "555-0100", "Telephoned", "Please", "first", "second", "third"})
        EXPECT_NEAR(Find(words, v).xMin - left, value, 0.2) << v;
    EXPECT_NEAR(Find(words, "first").yMin, Find(words, "MESSAGE:").yMin, 0.5);
    EXPECT_LT(Find(words, "Pat").xMin - left, label); // column 7 of the larger font
}

TEST_F(PrintingTest, OnlyTheSixActionBoxesArePrinted) {
    struct Case {
        const char* name;
        QList<int> ticked;
        QStringList lines; // from the ACTION line to the MESSAGE line
    };
    // Boxes 0 to 5 have a line each and 6 to 9 have none. An empty line separates the actions from
    // MESSAGE only when at least one action was printed.
    const Case cases[] = {
        {"none", {}, {"ACTION:", "MESSAGE:   note"}},
        {"urgent alone", {5}, {"ACTION:    Urgent", "", "MESSAGE:   note"}},
        {"follow-ups alone", {6, 7, 8, 9}, {"ACTION:", "MESSAGE:   note"}},
        {"all",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {"ACTION:    Telephoned", "           Returned Call", "           Please Call", "           Will Call Back",
          "           Stopped By", "           Urgent", "", "MESSAGE:   note"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Sample();
        for (int box : c.ticked)
            m.actions[box] = true;
        const QStringList lines = TextLines(PrintToPdf(m, {"note"}));
        // The pattern has to match the whole line, hence the ".*" for whatever follows the label.
        const int from = int(lines.indexOf(QRegularExpression("^ACTION:.*")));
        const int to = int(lines.indexOf(QRegularExpression("^MESSAGE:.*")));
        // A missing label gives -1, which would make the slice below meaningless, so the test
        // stops here.
        ASSERT_GE(from, 0);
        ASSERT_GT(to, from);
        // The + 1 includes the MESSAGE line itself: with the two labels on adjacent lines the
        // slice has two entries.
        EXPECT_EQ(lines.mid(from, to - from + 1), c.lines);
    }
}

TEST_F(PrintingTest, EmptyNoteLinesArePrintedAsLines) {
    // Words has read the page completely before the next line prints over the same file.
    const auto spaced = Words(PrintToPdf(Sample(), {"one", "", "three", ""}));
    const auto packed = Words(PrintToPdf(Sample(), {"one", "three"}));
    EXPECT_NEAR(Find(spaced, "one").yMin, Find(spaced, "MESSAGE:").yMin, 0.5);
    // "three" stands two lines below "one": the empty line between them was printed.
    const double step = Find(packed, "three").yMin - Find(packed, "one").yMin;
    EXPECT_NEAR(Find(spaced, "three").yMin - Find(spaced, "one").yMin, 2 * step, 0.5);
}

TEST_F(PrintingTest, TheLayoutIsTheSameAtAnyPrinterResolution) {
    auto m = Sample();
    m.actions[1] = true;
    const auto high = Words(PrintToPdf(m, {"a note"}, 1200));
    const auto screen = Words(PrintToPdf(m, {"a note"}, 300));
    // Fatal, because the loop indexes both lists with the same number.
    ASSERT_EQ(high.size(), screen.size());
    for (int i = 0; i < high.size(); ++i) {
        EXPECT_EQ(high[i].text, screen[i].text);
        EXPECT_NEAR(high[i].xMin, screen[i].xMin, 0.5) << high[i].text.toStdString();
        // Line heights are whole dots of the device, so lines drift by up to a dot each at 300 dpi.
        EXPECT_NEAR(high[i].yMin, screen[i].yMin, 3.0) << high[i].text.toStdString();
    }
}

namespace {

// How many dark dots each column of the page has in the band of rows [top, bottom).
QList<int> DarkDotsPerColumn(const QImage& page, int top, int bottom) {
    QList<int> counts(page.width(), 0);
    // The band is cut to the page, so a top above it or a bottom below it is harmless, and an
    // empty band leaves the counts at 0.
    for (int y = std::max(0, top); y < std::min(bottom, page.height()); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ++counts[x];
    return counts;
}

// The first and last column whose count satisfies `pred`, or {-1, -1}.
template <typename Pred> std::pair<int, int> Span(const QList<int>& counts, Pred pred) {
    // Gaps between the two ends are not noticed: counts 0, 5, 0, 5 with a limit of 4 give {1, 3}.
    int first = -1, last = -1;
    for (int x = 0; x < counts.size(); ++x)
        if (pred(counts[x])) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

} // namespace

TEST_F(PrintingTest, TheRecipientIsUnderlinedThickAsFarAsItsTextThenThin) {
    QPrinter printer(QPrinter::HighResolution);
    const QRectF printable = printer.pageLayout().paintRectPoints();
    // The thin rule stops 1400 / 20 = 70 points short of the printable right edge, which is about
    // 292 dots.
    const double ruleEnd = PointsToDots(printable.right() - 1400.0 / 20);

    struct Case {
        const char* name;
        QString to;
        bool reachesPastRuleEnd;
    };
    const Case cases[] = {
        {"short name", "Pat Doe", false},
        {"long list", "Alexandra Hutchinson and Bartholomew Oakes and Theodore Vandermolen and Ben", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Sample();
        m[Field::To] = c.to;
        const QString pdf = PrintToPdf(m, {"note"});
        const auto words = Words(pdf);
        // Only the outer words matter: the first gives the left end of the text and the last its
        // right end.
        const QStringList parts = c.to.split(' ');
        const Word& first = Find(words, parts.first());
        const Word& last = Find(words, parts.last());
        const double textStart = PointsToDots(first.xMin), textEnd = PointsToDots(last.xMax);
        // Text width depends on the font found on the machine, so first make sure that the case
        // really lies on the side of the rule's end it is meant to test.
        ASSERT_EQ(textEnd > ruleEnd, c.reachesPastRuleEnd) << textEnd << " vs " << ruleEnd;

        // With -singlefile the tool adds no page number, so the image is page.pgm; the next case
        // overwrites it.
        RunTool("pdftoppm", {"-r", "300", "-gray", "-singlefile", pdf, root() + "/page"});
        const QImage page(root() + "/page.pgm");
        ASSERT_FALSE(page.isNull());
        // The rule lies at the top of the next line, where descenders would reach.
        const int below = int(PointsToDots(first.yMax - 2));
        // The band starts 2 points above the bottom of the word's box and is 8 points high, that
        // is 33 rows.
        const auto dots = DarkDotsPerColumn(page, below, below + int(PointsToDots(8)));
        // Four dark rows separate the thick line from the thin one, which the check further down
        // limits to three.
        const auto thick = Span(dots, [](int n) { return n >= 4; });
        const auto any = Span(dots, [](int n) { return n >= 1; });
        EXPECT_NEAR(thick.first, textStart, 3);
        EXPECT_NEAR(thick.second, textEnd, 3);
        EXPECT_NEAR(any.first, textStart, 3);
        if (c.reachesPastRuleEnd) {
            EXPECT_NEAR(any.second, textEnd, 3); // the thin line ran back inside the thick one
        } else {
            EXPECT_NEAR(any.second, ruleEnd, 3);
            // A column halfway between the end of the thick line and the end of the rule crosses
            // only the thin line.
            const int middle = (thick.second + any.second) / 2;
            EXPECT_GE(dots[middle], 1);
            EXPECT_LE(dots[middle], 3); // 2 dots wide, anti-aliased
        }
    }
}

TEST_F(PrintingTest, DisplayedLinesFollowTheNoteBoxWordWrapping) {
    QPlainTextEdit box;
    box.setFixedSize(220, 120);
    box.show();
    const QString paragraph = "The caller wants to know whether the order shipped and asks for a call back before noon";
    box.setPlainText(paragraph + "\n\nlast");
    const QStringList lines = windows::DisplayedLines(box);
    // At least three pieces of the wrapped paragraph, then the empty line and "last". With fewer,
    // the box would hardly have wrapped.
    ASSERT_GE(lines.size(), 5);
    // Joining without a separator restores the paragraph only if the pieces keep the blanks at
    // which they were broken.
    EXPECT_EQ(lines.mid(0, lines.size() - 2).join(""), paragraph);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"", "last"}));
    // Those kept blanks may hang over the edge, so the width is measured without them.
    for (const auto& l : lines)
        EXPECT_LE(box.fontMetrics().horizontalAdvance(l.trimmed()), box.viewport()->width()) << l.toStdString();

    // A closing line break counts as one more, empty line, and an empty box still gives one line,
    // not an empty list.
    box.setPlainText("ends with a break\n");
    EXPECT_EQ(windows::DisplayedLines(box), QStringList({"ends with a break", ""}));
    box.setPlainText("");
    EXPECT_EQ(windows::DisplayedLines(box), QStringList({""}));
}

class PrintDialogTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        // The setup dialog suggests a PDF file in the home folder when there is no printer.
        qputenv("HOME", root().toUtf8());
    }
};

TEST_F(PrintDialogTest, WithNoPrinterTheMessageGoesToAPdfFileTheUserNames) {
    auto m = Sample();
    m.actions[5] = true;
    const QString pdf = root() + "/slip.pdf";
    // Handlers are queued in the order in which the dialogs appear: first the message dialog, then
    // the one that asks for the file name.
    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = static_cast<windows::PrintMsg&>(dlg);
        EXPECT_EQ(d.windowTitle(), "Print Message");
        EXPECT_EQ(d.laDevice->text(), "");
        EXPECT_EQ(tests::ShownCaptions(d), QStringList({"Print message on:", "&OK", "&Cancel", "Printer &Setup"}));
        EXPECT_TRUE(d.cbOk->isDefault());
        EXPECT_EQ(d.size(), QSize(util::Twips(5460), util::Twips(1515)));
        QTest::mouseClick(d.cbOk, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    util::modals::QueueHandler([pdf](QDialog& dlg) {
        auto& files = static_cast<QFileDialog&>(dlg);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(pdf);
        // QFileDialog makes accept protected while QDialog has it public. The call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog&>(files).accept();
    });
    windows::ShowPrintDialog(nullptr, m, {"please call back"});
    // Fatal, as reading a missing file would only add failures of pdftotext.
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList lines = NonEmpty(TextLines(pdf));
    EXPECT_TRUE(lines.contains("ACTION:    Urgent")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("MESSAGE:   please call back"));
}

TEST_F(PrintDialogTest, CancellingThePdfFileNameOrTheDialogPrintsNothing) {
    util::modals::QueueHandler([](QDialog& dlg) {
        QTest::mouseClick(static_cast<windows::PrintMsg&>(dlg).cbOk, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    util::modals::QueueHandler([](QDialog& files) { files.reject(); });
    windows::ShowPrintDialog(nullptr, Sample(), {""});

    util::modals::QueueHandler([](QDialog& dlg) {
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
    });
    windows::ShowPrintDialog(nullptr, Sample(), {""});
    // One look covers both rounds. As HOME is this folder too, a file saved under the suggested
    // name would also show up here.
    EXPECT_TRUE(QDir(root()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(PrintDialogTest, PrinterSetupWithoutAPrinterChangesNothing) {
    util::modals::QueueHandler([](QDialog& setup) {
        // This cast checks the real type, unlike the static casts in the other handlers.
        EXPECT_NE(qobject_cast<QPrintDialog*>(&setup), nullptr);
        setup.reject();
    });
    // The two results differ: 0 when the dialog is rejected, 2 when it is accepted without a real
    // printer.
    EXPECT_EQ(windows::PrinterSetup(nullptr), 0);
    util::modals::QueueHandler([](QDialog& setup) { setup.accept(); }); // a PDF file is no printer
    EXPECT_EQ(windows::PrinterSetup(nullptr), 2);

    util::modals::QueueHandler([](QDialog& dlg) {
        auto& d = static_cast<windows::PrintMsg&>(dlg);
        EXPECT_EQ(QColor(d.grab().toImage().pixel(21, 50)), util::Gray); // the frame's left edge
        // Queued from inside the running handler because the setup dialog opens during the click,
        // while the message dialog is still up.
        util::modals::QueueHandler([](QDialog& setup) { setup.accept(); });
        QTest::mouseClick(d.cbPrinterSetup, Qt::LeftButton);
        EXPECT_EQ(d.laDevice->text(), "");
        EXPECT_EQ(d.focusWidget(), d.cbOk);
        EXPECT_TRUE(d.isVisible());
    });
    windows::ShowPrintDialog(nullptr, Sample(), {""});
    EXPECT_EQ(devices::GetDefaultPrinter(), "");
}

TEST_F(PrintDialogTest, ThePrinterLabelShowsNameAndDevice) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"laser,HP LaserJet 4,socket://printer.example:9100", "laser on socket://printer.example:9100"},
        {"q,,file:///tmp/out.pdf", "q on file:///tmp/out.pdf"},
        {"lonely", "lonely"},
        {"half,model", "half"},
    };
    for (const auto& [text, label] : cases)
        EXPECT_EQ(devices::PrinterLabel(text), label) << text;
}
