#pragma once

// "Create Directory": makes a new directory, by default inside the picker's current directory, and moves
// the picker into it.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace callnote::windows {

class GetDir;

class GetDir2 : public QDialog {
    Q_OBJECT
public:
    explicit GetDir2(GetDir& picker);

    QLabel *Label1, *laDirectory, *Label3;
    QLineEdit* tbName;
    std::array<QPushButton*, 2> Command1; // 0 OK, 1 Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClicked();

    GetDir& picker_;
};

} // namespace callnote::windows
