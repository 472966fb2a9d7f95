#include "tests/support/TestWorld.h"
#include "util/ShownText.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace callnote;

namespace {

class ShownTextTest : public tests::TestWorld {};

// The values are what a server or the system said: whatever they hold ("%1", "%2" in a server's reply),
// they go in as they came, in one pass, and the English is built the same way.
TEST_F(ShownTextTest, ValuesGoInAsTheyCame) {
    const struct {
        const char* source;
        QStringList values;
        const char* english;
    } cases[] = {
        {"No folder given.", {}, "No folder given."},
        {"The server refused %1: %2",
         {"SELECT", "[CANNOT] %1 %2 100%"},
         "The server refused SELECT: [CANNOT] %1 %2 100%"},
        {"In %2 gibt es %1", {"%2", "x"}, "In x gibt es %2"},
        {"%1 did not answer within %2 seconds (waiting for the reply to %3).",
         {"mail.example.org", "30", "UID FETCH"},
         "mail.example.org did not answer within 30 seconds (waiting for the reply to UID FETCH)."},
        {"%1 %2 %3 %4", {"a", "b", "c", "%1"}, "a b c %1"},
    };
    for (const auto& c : cases) {
        const util::ShownText text("ShownTextTest", c.source, c.values);
        EXPECT_EQ(text.English().toStdString(), c.english) << c.source;
        // No translation is loaded: the window shows the English.
        EXPECT_EQ(text.Shown().toStdString(), c.english) << c.source;
    }
    EXPECT_TRUE(util::ShownText().IsEmpty());
    EXPECT_EQ(util::ShownText::Fixed(QStringLiteral("said %1")).Shown(), QStringLiteral("said %1"));
}

// A translation reorders the values as its language needs; the English stays the source's.
TEST_F(ShownTextTest, TheTranslationOrdersTheValues) {
    class Reordering : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override {
            if (QByteArray(context) == "ShownTextTest" && QByteArray(source) == "There is no mailbox \"%1\" in %2.")
                return QStringLiteral("In %2 gibt es kein Postfach „%1“.");
            return {};
        }
    } reordering;
    QCoreApplication::installTranslator(&reordering);
    const util::ShownText text("ShownTextTest", "There is no mailbox \"%1\" in %2.", {"jane", "/srv/callnote"});
    EXPECT_EQ(text.Shown(), QStringLiteral("In /srv/callnote gibt es kein Postfach „jane“."));
    EXPECT_EQ(text.English(), QStringLiteral("There is no mailbox \"jane\" in /srv/callnote."));
    QCoreApplication::removeTranslator(&reordering);
    EXPECT_EQ(text.Shown(), text.English());
}

} // namespace
