#include "windows/PromptDialogs.h"

#include "util/Prompt.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/frmInputBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace callnote::util {
namespace {

QList<QMessageBox::StandardButton> ButtonsOf(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return {QMessageBox::Ok};
    case Buttons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

Answer AnswerOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// The button a box's Escape key and close box give: Cancel where there is one, else the only button
// of an OK box; boxes with neither cannot be dismissed without choosing.
QMessageBox::StandardButton EscapeOf(const QList<QMessageBox::StandardButton>& buttons) {
    if (buttons.contains(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons == QList{QMessageBox::Ok})
        return QMessageBox::Ok;
    return QMessageBox::NoButton;
}

// A message box is as wide as its text and buttons, and at least as wide as its caption plus 50 px. A
// window manager's title bar also holds the window's icon and some three buttons and pads the caption,
// which it sets in bold, so "Invalid Message ID" under "Callnote" got a caption of "Ca…ote". The box
// keeps room for the bold caption and ten lines' height of title-bar furniture (an icon, three buttons
// and their padding under openbox, say).
void KeepCaptionRoom(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics title(font);
    const int furniture = 10 * title.height();
    const QMargins margins = grid->contentsMargins();
    const int width = title.horizontalAdvance(box.windowTitle()) + furniture - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

Reply ShowMessage(const Prompt& prompt) {
    auto* parent = static_cast<QWidget*>(prompt.parent);
    QMessageBox box(IconOf(prompt.icon), prompt.caption, prompt.text, QMessageBox::NoButton, parent);
    const auto buttons = ButtonsOf(prompt.buttons);
    for (auto b : buttons)
        box.addButton(b);
    const int chosen = std::clamp(prompt.defaultButton, 1, int(buttons.size())) - 1;
    box.setDefaultButton(buttons[chosen]);
    if (const auto escape = EscapeOf(buttons); escape != QMessageBox::NoButton)
        box.setEscapeButton(escape);
    KeepCaptionRoom(box);
    ExecModal(box);
    QAbstractButton* clicked = box.clickedButton();
    return Reply{clicked ? AnswerOf(box.standardButton(clicked)) : Answer::Cancel, {}};
}

Reply ShowInput(const Prompt& prompt) {
    auto* parent = static_cast<QWidget*>(prompt.parent);
    windows::frmInputBox dialog(parent);
    dialog.lblPrompt->setText(prompt.text);
    if (!prompt.defaultText.isEmpty()) {
        dialog.txtInput->setText(prompt.defaultText);
        dialog.txtInput->selectAll();
    }
    if (!prompt.caption.isEmpty())
        dialog.setWindowTitle(prompt.caption);
    PlaceOverParent(parent ? parent->window() : nullptr, dialog);
    const bool ok = ExecModal(dialog) == QDialog::Accepted;
    return Reply{ok ? Answer::Ok : Answer::Cancel, dialog.text()};
}

} // namespace

void InstallPromptDialogs() {
    SetPromptHandler(
        [](const Prompt& prompt) { return prompt.kind == Prompt::Input ? ShowInput(prompt) : ShowMessage(prompt); });
}

QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent) {
    Prompt p;
    p.kind = Prompt::Input;
    p.text = prompt;
    p.caption = title;
    p.defaultText = defaultText;
    p.parent = parent;
    return Ask(p).text;
}

} // namespace callnote::util
