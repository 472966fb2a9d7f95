#pragma once

// The one-line input dialog. OK keeps the typed text; Cancel, Escape and closing the window by its
// window menu all empty it, so the caller gets empty text for anything but OK.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

class frmInputBox : public QDialog {
    Q_OBJECT
public:
    explicit frmInputBox(QWidget* parent = nullptr);

    QLabel* lblPrompt;
    QLineEdit* txtInput;
    QPushButton* Command1; // "&OK"
    QPushButton* Command2; // "&Cancel"

    // Whether a button (or the window menu) closed the dialog since it was loaded.
    bool closedByButton() const { return closedByButton_; }
    QString text() const;

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool closedByButton_ = false;
};

} // namespace callnote::windows
