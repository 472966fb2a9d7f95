/*
 * Prints one phone message, with a small dialog that names the printer and lets the user pick
 * another. The default printer kept by the devices code is the only link between the parts:
 * PrinterSetup changes it, ShowDefaultPrinter shows it, and PrintPhoneMessage reads it afresh when
 * OK is pressed. Without a default printer the message goes to a PDF file the user names.
 * DisplayedLines supplies a note's text broken into lines as its edit box wraps it.
 */
#include "windows/PrintMsg.h"

#include "devices/DefaultPrinter.h"
#include "devices/PrintLayout.h"
#include "util/BusyCursor.h"
#include "util/ui/Drawing.h"
#include "util/ui/Modal.h"
#include "util/ui/Placement.h"
#include "windows/FrameGroup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace callnote::windows {
namespace {

// Falls back to the home directory when the system names no documents folder or the folder does
// not exist, so the file dialog starts in a real place.
QString SuggestedPdfPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("Phone message.pdf"));
}

// Asks where to write the PDF file; "" when the user cancels.
QString AskPdfFile(QWidget* owner) {
    QFileDialog dialog(owner, PrintMsg::tr("Print to PDF File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(PrintMsg::tr("PDF files (*.pdf)"));
    // Added when the user types a name without an extension: "call" becomes "call.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(SuggestedPdfPath());
    if (util::ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Gives one entry for each line as wrapped in the box, not for each paragraph: a paragraph wrapped
// over three lines yields three entries. The result is never empty.
QStringList DisplayedLines(const QPlainTextEdit& box) {
    QStringList lines;
    // Null if the document uses another kind of layout; the step that forces a block to be laid
    // out is then skipped.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(box.document()->documentLayout());
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        // Blocks scrolled out of sight may not have been laid out yet.
        if (layout)
            layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* blockLayout = block.layout();
        // Without layout lines there is no wrapping to follow, so the paragraph goes in whole
        // rather than being lost.
        if (!blockLayout || blockLayout->lineCount() == 0) {
            lines.append(text);
            continue;
        }
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            // Line positions count from the start of their block, so they index the block's text
            // directly.
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
    }
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

// Returns 0 when cancelled, 1 when a printer was chosen, and 2 when the choice was a PDF file or
// gave no usable printer, in which case the default printer stays as it was.
int PrinterSetup(QWidget* owner) {
    const QString noted = devices::GetDefaultPrinter();
    QPrinter printer;
    if (!noted.isEmpty())
        printer.setPrinterName(devices::PrinterName(noted));
    // With neither a printer nor a file the dialog would have no target to show, so a PDF path is
    // suggested.
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty())
        printer.setOutputFileName(SuggestedPdfPath());
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(PrintMsg::tr("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (util::ExecModal(dialog) != QDialog::Accepted)
        return 0;
    // Printing to a file is no choice of printer, so it must not replace the default.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return 2;
    const QString chosen = devices::PrinterText(printer.printerName());
    if (chosen.isEmpty())
        return 2;
    // With no default at all, the printer chosen becomes the default: otherwise nothing could be printed.
    if (noted.isEmpty() || !chosen.startsWith(noted))
        devices::SetDefaultPrinter(chosen);
    return 1;
}

// Prints to the default printer, or to a PDF file when there is none. Cancelling the file dialog
// ends the call with nothing printed.
void PrintPhoneMessage(QWidget* owner, const message::PhoneMessage& msg, const QStringList& noteLines) {
    const QString name = devices::PrinterName(devices::GetDefaultPrinter());
    QPrinter printer(QPrinter::HighResolution);
    if (name.isEmpty()) {
        const QString file = AskPdfFile(owner);
        if (file.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        printer.setPrinterName(name);
    }
    printer.setDocName(QStringLiteral("Phone message"));
    // Created only after the file dialog has closed, so the user does not pick a name under a busy
    // cursor; it lasts until the printing below returns.
    const util::BusyCursor busy;
    devices::PrintPhoneMessage(printer, printer.resolution(), msg, noteLines);
}

void ShowPrintDialog(QWidget* parent, const message::PhoneMessage& msg, const QStringList& noteDisplayedLines) {
    PrintMsg dialog(parent, msg, noteDisplayedLines);
    dialog.ShowDefaultPrinter();
    util::PlaceOverParent(parent, dialog);
    util::ExecModal(dialog);
}

PrintMsg::PrintMsg(QWidget* parent, const message::PhoneMessage& msg, const QStringList& noteLines)
    : QDialog(parent), msg_(msg), noteLines_(noteLines) {
    setObjectName(QStringLiteral("PrintMsg"));
    setWindowTitle(tr("Print Message"));
    Label1 = new QLabel(tr("Print message on:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    util::PlaceTwips(Label1, 375, 435, 3390, 240);
    laDevice = new QLabel(this);
    laDevice->setObjectName(QStringLiteral("laDevice"));
    laDevice->setAlignment(Qt::AlignCenter);
    util::PlaceTwips(laDevice, 360, 870, 3390, 240);

    cbOk = new QPushButton(tr("&OK"), this);
    cbOk->setObjectName(QStringLiteral("cbOk"));
    cbCancel = new QPushButton(tr("&Cancel"), this);
    cbCancel->setObjectName(QStringLiteral("cbCancel"));
    cbPrinterSetup = new QPushButton(tr("Printer &Setup"), this);
    cbPrinterSetup->setObjectName(QStringLiteral("cbPrinterSetup"));
    for (QPushButton* b : {cbOk, cbCancel, cbPrinterSetup})
        b->setAutoDefault(false);
    cbOk->setDefault(true);
    cbOk->setAccessibleDescription(tr("Prints the phone message on the printer shown"));
    cbCancel->setAccessibleDescription(tr("Closes without printing"));
    cbPrinterSetup->setAccessibleDescription(tr("Picks the printer and its settings"));
    util::PlaceTwips(cbOk, 3945, 135, 1335, 375);
    util::PlaceTwips(cbCancel, 3945, 555, 1335, 375);
    util::PlaceTwips(cbPrinterSetup, 3945, 975, 1335, 375);
    // The same rectangle as the frame in paintEvent, 21 to 251 across and 11 to 91 down, which
    // encloses the two labels. A change to one needs the same change in the other.
    GroupFramedControls(*this, QRect(util::Scaled(21), util::Scaled(11), util::Scaled(230), util::Scaled(80)),
                        tr("Printer"));

    connect(cbOk, &QPushButton::clicked, this, &PrintMsg::Print);
    connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbPrinterSetup, &QPushButton::clicked, this, &PrintMsg::Setup);
    setFixedSize(util::Twips(5460), util::Twips(1515));
    // A larger desktop font or a longer translation than the layout was drawn for; the frame follows.
    wide_ = util::WidenToTexts(*this);
    cbOk->setFocus();
}

void PrintMsg::ShowDefaultPrinter() {
    laDevice->setText(devices::PrinterLabel(devices::GetDefaultPrinter()));
}

// Closes the dialog once the call returns, including when the user cancelled the PDF file name.
void PrintMsg::Print() {
    PrintPhoneMessage(this, msg_, noteLines_);
    accept();
}

// Both nonzero results read the default printer again, so the label matches what Print will use.
// The focus goes back to OK in either case.
void PrintMsg::Setup() {
    if (PrinterSetup(this) != 0)
        ShowDefaultPrinter();
    cbOk->setFocus();
}

void PrintMsg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    // Both edges are scaled by the factor the dialog grew by, and the width is their difference:
    // at 1.1 the frame runs from 23 to 276, a width of 253.
    const int left = int(std::lround(21 * wide_));
    util::DrawFrame3D(p, left, 11, int(std::lround(251 * wide_)) - left, 80);
}

} // namespace callnote::windows
