#pragma once

// Printing the phone message on display: the small dialog that names the printer, offers the
// printer setup and starts the printout, and the routines behind its buttons.

#include "message/PhoneMessage.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace callnote::windows {

// Opens the print dialog over `parent` for the message on display. `noteDisplayedLines` are the note
// box's lines as it shows them (see DisplayedLines).
void ShowPrintDialog(QWidget* parent, const message::PhoneMessage& msg, const QStringList& noteDisplayedLines);

// The lines a note box displays after its own word wrapping, the last one even when empty.
QStringList DisplayedLines(const QPlainTextEdit& box);

// Shows the print setup dialog owned by `owner`. 0 when the user cancelled it; 2 when no printer was
// chosen (a file); otherwise the chosen printer becomes the default one and the result is 1.
int PrinterSetup(QWidget* owner);

// Prints on the default printer or, when there is none, offers a PDF file. Failures are not reported.
void PrintPhoneMessage(QWidget* owner, const message::PhoneMessage& msg, const QStringList& noteLines);

class PrintMsg : public QDialog {
    Q_OBJECT
public:
    PrintMsg(QWidget* parent, const message::PhoneMessage& msg, const QStringList& noteLines);

    QLabel* Label1;
    QLabel* laDevice;
    QPushButton* cbOk;
    QPushButton* cbCancel;
    QPushButton* cbPrinterSetup;

    // The printer named in laDevice.
    void ShowDefaultPrinter();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Print();
    void Setup();

    double wide_ = 1.0; // how much wider than drawn the dialog has grown for its texts

    message::PhoneMessage msg_;
    QStringList noteLines_;
};

} // namespace callnote::windows
