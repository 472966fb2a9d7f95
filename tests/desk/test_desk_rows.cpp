// The pending list after each fetch on a real mailbox, step by step as another mail program changes it:
// every row's texts, marks and id as a list rebuilt from scratch shows them, the selection kept on its
// message without showing it, the unread count, icon, chime and focus as a rebuild leaves them, and only
// the rows that came, went or changed told to the list.

#include "deskmail/Fetch.h"
#include "notify/ui/Chime.h"
#include "tests/desk/DeskWorld.h"
#include "tests/support/RowsTouched.h"
#include "tests/support/Wait.h"
#include "windows/Notifier.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <functional>

using namespace callnote;
using callnote::tests::Desk;

namespace {

// The desk's own mail service seen through a lens: envelopes of chosen callers cannot be read, and the
// enumeration may come in the reverse of the service's order.
class Lens final : public tests::ForwardingService {
public:
    explicit Lens(mail::MapiService& to) : ForwardingService(to) {}
    QSet<QString> unreadable; // callers whose envelope read fails
    bool reversed = false;

    ULONG MAPIFindNext(mail::LHANDLE s, mail::UiParam ui, const QString& t, const QString& seed, ULONG f, ULONG r,
                       QString& id) override {
        if (seed.isEmpty()) {
            order_.clear();
            QString at, next;
            ULONG rc;
            while ((rc = ForwardingService::MAPIFindNext(s, ui, t, at, f, r, next)) == mail::SUCCESS_SUCCESS) {
                order_ << next;
                at = next;
            }
            if (rc != mail::MAPI_E_NO_MESSAGES)
                return rc;
            if (reversed)
                std::reverse(order_.begin(), order_.end());
        }
        const qsizetype at = seed.isEmpty() ? 0 : order_.indexOf(seed) + 1;
        id.clear();
        if (at <= 0 && !seed.isEmpty())
            return mail::MAPI_E_INVALID_MESSAGE;
        if (at >= order_.size())
            return mail::MAPI_E_NO_MESSAGES;
        id = order_[at];
        return mail::SUCCESS_SUCCESS;
    }
    ULONG MAPIReadMail(mail::LHANDLE s, mail::UiParam ui, const QString& id, ULONG f, ULONG r, mail::MapiMessage& m,
                       mail::MapiRecipDesc& o, std::vector<mail::MapiRecipDesc>& rc,
                       std::vector<mail::MapiFileDesc>& fl) override {
        const ULONG result = ForwardingService::MAPIReadMail(s, ui, id, f, r, m, o, rc, fl);
        if (result == mail::SUCCESS_SUCCESS && (f & mail::MAPI_ENVELOPE_ONLY)) {
            for (const QString& caller : unreadable)
                if (m.Subject.contains(caller)) {
                    m = {};
                    return mail::MAPI_E_FAILURE;
                }
        }
        return result;
    }

private:
    QStringList order_;
};

using Touched = tests::RowsTouched;

class DeskRowsTest : public tests::DeskWorld {
protected:
    void SetUp() override {
        DeskWorld::SetUp();
        notify::SetChimePlayer([this] { ++beeps; });
    }
    void TearDown() override {
        if (auto* n = windows::OpenNotifier())
            n->close();
        notify::SetChimePlayer({});
        DeskWorld::TearDown();
    }

    // A phone message from `caller` put into bob's mailbox as a delivering program leaves it.
    void Deliver(const QString& caller) {
        QByteArray mail = ReadFile(QStringLiteral(CALLNOTE_SOURCE_DIR "/tests/desk/data/01-example-qp-lf.eml"));
        mail.replace("John Doe", caller.toUtf8());
        ASSERT_TRUE(Mail().Put("bob", mail));
    }
    // The file of bob's message from `caller`.
    QString FileOf(const QString& caller) {
        for (const QString& f : MessageFiles("bob"))
            if (ReadFile(f).contains("Subject: PHONE: " + caller.toUtf8() + "\t"))
                return f;
        return {};
    }
    // Another mail program marks the message read, as Maildir readers do.
    void MarkReadElsewhere(const QString& caller) {
        const QString from = FileOf(caller);
        ASSERT_FALSE(from.isEmpty()) << caller.toStdString();
        const QFileInfo info(from);
        QString name = info.fileName();
        name = name.contains(":2,") ? name + "S" : name + ":2,S";
        ASSERT_TRUE(QFile::rename(from, info.dir().absolutePath() + "/../cur/" + name));
    }
    void RemoveElsewhere(const QString& caller) {
        const QString file = FileOf(caller);
        ASSERT_FALSE(file.isEmpty()) << caller.toStdString();
        ASSERT_TRUE(QFile::remove(file));
    }

    // The rows as words, top to bottom: the caller, in lower case when read, "!" after an urgent one.
    static QString Shown(const windows::IconTagList& list) {
        QStringList words;
        for (const auto& row : list.rows().rows())
            words << (row.unread ? row.caller : row.caller.toLower()) + (row.urgent ? "!" : "");
        return words.join(u' ');
    }
    static bool IconIs(const windows::MainMsg& w, int index) {
        return w.windowIcon().cacheKey() == w.imgIcon(index).cacheKey();
    }

    // The same mailbox listed from scratch into `reference`, a list that starts empty, leaving the desk's
    // unread count and chimes as they were.
    auto Rebuilt(windows::MainMsg& reference) {
        const int unread = app::State().UnreadCount;
        const int beepsBefore = beeps;
        reference.lbMsgs()->Clear();
        mail::FetchPhoneMessages(reference, true);
        app::State().UnreadCount = unread;
        beeps = beepsBefore;
        return reference.lbMsgs()->rows().rows();
    }

    int beeps = 0;
};

} // namespace

TEST_F(DeskRowsTest, EachFetchLeavesTheListARebuildWouldAndTouchesOnlyTheRowsThatDiffer) {
    for (const char* caller : {"Ann", "Ben", "Cy"})
        Deliver(caller);
    Desk& bob = StartDesk("bob");
    ASSERT_EQ(Shown(*bob.w().lbMsgs()), "Cy Ben Ann");
    auto owned = std::make_unique<Lens>(*bob.service);
    Lens& lens = *owned;
    mail::SetMailService(std::move(owned));
    bob.w().SelectRow(1);
    ASSERT_EQ(bob.w().Form()[message::CallerName], "Ben");
    const QString benId = bob.w().ListId(1);

    windows::MainMsg reference;
    const auto rebuilt = [&] { return Rebuilt(reference); };

    struct Step {
        const char* what;
        std::function<void()> change;
        bool forced;
        QString shown;    // the rows afterwards, as Shown() tells them
        Touched touched;  // what the list was told
        QString selected; // the caller on the selected row afterwards, "" for none
        int beeps;        // chimes during the fetch
    };
    const Step steps[] = {
        {"nothing new", [] {}, false, "Cy ben Ann", {}, "Ben", 0},
        {"one arrival", [&] { Deliver("Dan"); }, false, "Dan Cy ben Ann", {1, 0, 0, 0}, "Ben", 1},
        {"read in another program, then Get New",
         [&] { MarkReadElsewhere("Cy"); },
         true,
         "Dan cy ben Ann",
         {0, 0, 1, 0},
         "Ben",
         0},
        {"removed in another program", [&] { RemoveElsewhere("Ann"); }, false, "Dan cy ben", {0, 1, 0, 0}, "Ben", 0},
        {"an arrival whose envelope cannot be read",
         [&] {
             lens.unreadable << "Eve";
             Deliver("Eve");
         },
         false,
         "Dan cy ben",
         {},
         "Ben",
         0},
        {"the same envelope readable again",
         [&] { lens.unreadable.clear(); },
         false,
         "Eve Dan cy ben",
         {1, 0, 0, 0},
         "Ben",
         1},
        {"listed in the other order", [&] { lens.reversed = true; }, false, "ben cy Dan Eve", {-1}, "Ben", 0},
        {"one arrival and one removal",
         [&] {
             lens.reversed = false;
             RemoveElsewhere("Dan");
             Deliver("Fay");
         },
         false,
         "Fay Eve cy ben",
         {-1},
         "Ben",
         0},
        {"the selected message removed", [&] { RemoveElsewhere("Ben"); }, false, "Fay Eve cy", {0, 1, 0, 0}, "", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        QWidget* focusBefore = QApplication::focusWidget();
        Touched touched;
        auto& model = bob.w().lbMsgs()->rows();
        const tests::CountRowsTouched counting(model, touched);
        const int beepsBefore = beeps;

        mail::FetchPhoneMessages(bob.w(), s.forced);

        EXPECT_EQ(Shown(*bob.w().lbMsgs()), s.shown);
        EXPECT_EQ(bob.w().lbMsgs()->rows().rows(), rebuilt()) << "every row's id, marks and texts";
        if (s.touched.inserted >= 0) {
            EXPECT_EQ(touched, s.touched);
        }
        EXPECT_EQ(touched.resets, 0);
        const int row = bob.w().ListIndex();
        EXPECT_EQ(row >= 0 ? bob.w().lbMsgs()->Row(row).caller : QString(), s.selected);
        if (!s.selected.isEmpty()) {
            EXPECT_EQ(bob.w().ListId(row), benId);
        }
        EXPECT_EQ(bob.w().Form()[message::CallerName], "Ben") << "the fetch shows nothing";
        EXPECT_EQ(app::State().CurrentMessageId, benId);
        const int unread = int(s.shown.count(QRegularExpression("\\b[A-Z]")));
        EXPECT_EQ(app::State().UnreadCount, unread);
        EXPECT_TRUE(IconIs(bob.w(), unread > 0 ? 0 : 1));
        EXPECT_EQ(beeps - beepsBefore, s.beeps);
        EXPECT_EQ(QApplication::focusWidget(), focusBefore);
        EXPECT_EQ(windows::OpenNotifier(), nullptr);
    }
}

// Minimized, an arrival opens the Notifier with every unread message counted, as after a rebuild.
TEST_F(DeskRowsTest, AnArrivalWhileMinimizedOpensTheNotifierCountingAllUnread) {
    Deliver("Ann");
    Desk& bob = StartDesk("bob");
    bob.w().showMinimized();
    ASSERT_TRUE(bob.w().isMinimized());
    Deliver("Ben");
    Deliver("Cy");
    mail::FetchPhoneMessages(bob.w(), false);
    EXPECT_EQ(Shown(*bob.w().lbMsgs()), "Cy Ben Ann");
    ASSERT_NE(windows::OpenNotifier(), nullptr);
    EXPECT_EQ(windows::OpenNotifier()->Label1->text(), "You have 3 new phone message(s)");
    EXPECT_EQ(beeps, 2) << "one at start-up, one for the arrivals";
    EXPECT_TRUE(IconIs(bob.w(), 0));
}

// The start shows a screenful of the newest rows first and completes the list after the paint: once
// complete, the list is the one a single fetch makes, reached by inserting the rest below, and what is
// announced is what that fetch would announce, whatever fetch completes it.
TEST_F(DeskRowsTest, AListFilledAfterItsFirstScreenfulIsTheOneAWholeFetchMakes) {
    for (const char* caller : {"Ann", "Ben", "Cy", "Dan", "Eve", "Fay", "Gus", "Hal"})
        Deliver(caller);
    Desk& bob = StartDesk("bob");
    MarkReadElsewhere("Gus");
    MarkReadElsewhere("Hal");
    windows::MainMsg reference;
    const auto rebuilt = [&] { return Rebuilt(reference); };

    struct Case {
        const char* what;
        std::function<void()> between; // what happens after the first screenful is shown
        std::function<void()> complete;
        QString shown;
        int inserted; // rows told to the list from the first screenful to the end
    };
    const Case cases[] = {
        {"completed after the paint", [] {}, [&] { mail::FillPhoneMessages(bob.w()); },
         "hal gus Fay Eve Dan Cy Ben Ann", 5},
        {"an arrival before the list is complete", [&] { Deliver("Ivy"); }, [&] { mail::FillPhoneMessages(bob.w()); },
         "Ivy hal gus Fay Eve Dan Cy Ben Ann", 6},
        {"Get New before the list is complete", [] {}, [&] { mail::GetNewPhoneMessages(bob.w()); },
         "Ivy hal gus Fay Eve Dan Cy Ben Ann", 6},
        {"a tick before the list is complete", [] {}, [&] { mail::FetchPhoneMessages(bob.w(), false); },
         "Ivy hal gus Fay Eve Dan Cy Ben Ann", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bob.w().lbMsgs()->Clear();
        app::State().UnreadCount = 0;
        const int beepsBefore = beeps;
        ASSERT_TRUE(mail::FetchFirstPhoneMessages(bob.w(), 3));
        const auto whole = rebuilt();
        ASSERT_EQ(bob.w().ListCount(), 3);
        EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 3, bob.w().lbMsgs()->rows().rows().begin()))
            << "the newest three rows, as a whole fetch lists them";
        EXPECT_TRUE(mail::FillPending(bob.w()));
        EXPECT_EQ(beeps, beepsBefore) << "nothing announced of a list still being filled";
        EXPECT_EQ(app::State().UnreadCount, whole[0].unread + whole[1].unread + whole[2].unread);

        c.between();
        Touched touched;
        {
            const tests::CountRowsTouched counting(bob.w().lbMsgs()->rows(), touched);
            c.complete();
        }
        EXPECT_FALSE(mail::FillPending(bob.w()));
        EXPECT_EQ(Shown(*bob.w().lbMsgs()), c.shown);
        EXPECT_EQ(bob.w().lbMsgs()->rows().rows(), rebuilt()) << "every row's id, marks and texts";
        EXPECT_EQ(touched, (Touched{c.inserted, 0, 0, 0})) << "the rows shown stay; the rest are inserted";
        const int unread = int(c.shown.count(QRegularExpression("\\b[A-Z]")));
        EXPECT_EQ(app::State().UnreadCount, unread);
        EXPECT_TRUE(IconIs(bob.w(), 0));
        EXPECT_EQ(beeps - beepsBefore, 1) << "announced once, as one fetch from the empty list is";

        // Completed once: a fill asked for again has nothing to do.
        Touched after;
        const tests::CountRowsTouched counting(bob.w().lbMsgs()->rows(), after);
        mail::FillPhoneMessages(bob.w());
        EXPECT_EQ(after, Touched{});
    }
}

// A start on more messages than the list shows: the newest screenful when the start returns, the whole
// list, announced once, as soon as the window has painted.
TEST_F(DeskRowsTest, AStartShowsTheNewestScreenfulThenTheWholeList) {
    for (int i = 0; i < 60; ++i)
        Deliver(QStringLiteral("Caller%1").arg(i, 2, 10, QChar('0')));
    const int beepsBefore = beeps;
    Desk& bob = StartDesk("bob");
    const int unreadShown = app::State().UnreadCount;
    const int beepsShown = beeps;
    windows::MainMsg reference;
    mail::FetchPhoneMessages(reference, true);
    const auto whole = reference.lbMsgs()->rows().rows();
    ASSERT_EQ(whole.size(), 60u);
    app::State().UnreadCount = unreadShown;
    beeps = beepsShown;

    const auto& shown = bob.w().lbMsgs()->rows().rows();
    ASSERT_LT(shown.size(), whole.size()) << "the list shows fewer rows than there are messages";
    EXPECT_GE(int(shown.size()), std::min(bob.w().lbMsgs()->RowsInView(), 60));
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), whole.begin())) << "the newest first, as a whole fetch has them";
    EXPECT_EQ(beeps, beepsBefore);
    EXPECT_EQ(unreadShown, int(shown.size()));

    ASSERT_TRUE(
        tests::WaitFor([&] { return !mail::FillPending(bob.w()); }, 5000, "the list completed after the paint"));
    EXPECT_EQ(bob.w().lbMsgs()->rows().rows(), whole);
    EXPECT_EQ(app::State().UnreadCount, 60);
    EXPECT_EQ(beeps - beepsBefore, 1);
}
