#pragma once

// A button that is only a picture: it shows its raised face, and its pressed face while the mouse
// button is held on it (or the space bar, when it has the focus).

#include <QAbstractButton>
#include <QPixmap>

namespace callnote::windows {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setFaces(const QPixmap& raised, const QPixmap& pressed);
    const QPixmap& face() const { return isDown() ? pressed_ : raised_; }

    QSize sizeHint() const override { return raised_.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap raised_;
    QPixmap pressed_;
};

} // namespace callnote::windows
