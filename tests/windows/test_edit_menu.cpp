// The Edit menu opened from the keyboard (Alt+E, then the item's access key) acts on the selection of the
// field that had the focus, as it does when opened with the mouse.

#include "message/PhoneMessage.h"
#include "tests/support/ShowActive.h"
#include "tests/support/TestWorld.h"
#include "windows/MainMsg.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace callnote;

namespace {

class EditMenuTest : public tests::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = std::make_unique<windows::MainMsg>();
        ASSERT_TRUE(tests::ShowActive(*window));
    }
    void TearDown() override {
        window.reset();
        TestWorld::TearDown();
    }
    // Alt+E, then the item's access key in the open menu.
    void ChooseFromKeyboard(Qt::Key item) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr) << "Alt+E opens the Edit menu";
        QTest::keyClick(menu, item);
        QApplication::processEvents();
        // Offscreen, the closed menu leaves no window active; a window manager would give it back.
        QApplication::setActiveWindow(window.get());
    }
    std::unique_ptr<windows::MainMsg> window;
};

TEST_F(EditMenuTest, CopyCutAndDeleteActOnTheSelectionOfTheFocusedField) {
    for (int field = message::Date; field <= message::Phone; ++field) {
        SCOPED_TRACE(field);
        QLineEdit* box = window->tbField(field);
        const auto select = [&] {
            box->setFocus();
            box->setText("John Doe");
            box->setSelection(5, 3);
            ASSERT_EQ(box->selectedText(), "Doe");
        };

        select();
        QApplication::clipboard()->setText("before");
        ChooseFromKeyboard(Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), "Doe") << "Copy";
        EXPECT_EQ(box->text(), "John Doe");

        select();
        QApplication::clipboard()->setText("before");
        ChooseFromKeyboard(Qt::Key_T);
        EXPECT_EQ(QApplication::clipboard()->text(), "Doe") << "Cut";
        EXPECT_EQ(box->text(), "John ");

        select();
        ChooseFromKeyboard(Qt::Key_D);
        EXPECT_EQ(box->text(), "John ") << "Delete removes the selection, not one character";
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

} // namespace
