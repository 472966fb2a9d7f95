#pragma once

// The About box: the program's icon, its name and version, who makes it, and OK.

#include <QDialog>

class QLabel;
class QPushButton;

namespace callnote::windows {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    QLabel* Label1(int index) const { return labels_[index]; }
    QPushButton* Command1() const { return command1_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* labels_[3] = {};
    QPushButton* command1_ = nullptr;
};

} // namespace callnote::windows
