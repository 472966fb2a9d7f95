#pragma once

// "Select Directory": a directory picker with a directory list, a list of the current directory's files
// and a list of the mounted volumes, where other systems have drives. Labels show directories exactly as
// they are spelt (on a file system that tells letter case apart an upper-cased name is another folder),
// and every path kept or compared is the real one.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QPushButton;

namespace callnote::windows {

class GetDir : public QDialog {
    Q_OBJECT
public:
    explicit GetDir(QWidget* parent = nullptr);

    // The list's current directory.
    const QString& Path() const { return path_; }
    // Makes `path` the current directory; false (nothing changed) when it cannot be listed.
    bool SetPath(const QString& path);
    // Selects the volume that holds `path` in the drive list.
    void SetDrive(const QString& path);
    // The chosen directory, empty for Cancel.
    const QString& Answer() const { return answer_; }
    void ClearAnswer() { answer_.clear(); }

    QLabel *Label1, *Label2, *Label3, *Label4;
    QListWidget* flFiles;
    QTreeWidget* Dir1; // the current directory's ancestors, itself and its subdirectories
    QComboBox* Drive1;
    std::array<QPushButton*, 2> cbOK; // 0 OK, 1 Cancel
    QPushButton* cbDirectory;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClicked();
    void CancelClicked();
    void DriveChosen(int index);
    void FillDrives();

    QString path_;
    QString answer_;
};

// Shows `path` in a directory label of fixed width: shortened in the middle with an ellipsis when it is
// wider than the label, the whole path always in the tool tip and the accessible name.
void ShowDirectory(QLabel& label, const QString& path);

// Shows the picker modally starting at `startDirectory` and returns the chosen directory, or empty text
// when the user cancels. An empty title or prompt keeps the picker's own.
QString SelectDirectory(const QString& title, const QString& prompt, const QString& startDirectory,
                        QWidget* parent = nullptr);

} // namespace callnote::windows
