#pragma once

// The message-log options: switches each log on or off and sets its file name.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

class frmLogOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmLogOptions(QWidget* parent = nullptr);

    QCheckBox* chLogSentMessages;
    QLineEdit* txtLogFile;
    QCheckBox* chLogRcvdMessages;
    QLineEdit* txtRcvdLogFile;
    QPushButton* cmdAction[2]; // 0 "&OK", 1 "&Cancel"

private:
    void Form_Load();
    void cmdAction_Click(int index);
};

// Options › Message Logs...: shows the dialog over `parent`, modal. True when the user pressed OK; the new
// values are then in CurrentSettings() and CNOTE.INI and apply to the next send or delete.
bool ShowLogOptions(QWidget* parent);

} // namespace callnote::windows
