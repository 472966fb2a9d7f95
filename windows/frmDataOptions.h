#pragma once

// "Caller Search Options": switches caller search on or off and sets the directory of CNOTE.MDB.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

class frmDataOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmDataOptions(QWidget* parent = nullptr);

    QLabel* lblPrompt;
    QCheckBox* chDataEnabled;
    QLabel* lblDirectory;
    QLineEdit* txtDirectory;
    QPushButton *cmdOK, *cmdCancel, *cmdBrowse;

private:
    void OkClicked();
    void BrowseClicked();
    // Caller search off in the settings and in the dialog, which stays open.
    void SwitchOff();
};

// The main window's Options menu entry "&Caller Search...": the dialog over `mainWindow`, modally.
void ShowDataOptions(QWidget* mainWindow);

} // namespace callnote::windows
