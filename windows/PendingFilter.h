#pragma once

// Edit › Find...: a filter over the pending list as the user types, matching caller, company, phone and
// note without regard to letter case or accents. Rows that do not match are hidden, never removed: the
// model keeps every row with its id, so row i is still message i for every command of the desk, and the
// unread marks, the unread count and the icon stay what they were. The row of the message on the form is
// never hidden.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;

namespace callnote::windows {

class IconTagList;

class PendingFilter : public QObject {
    Q_OBJECT
public:
    PendingFilter(IconTagList& list, QLineEdit& bar);

    // Shows the bar with the focus in it, reading the company and note of rows not seen before.
    void Open();
    // Esc: empties the bar, hides it and shows every row again.
    void Close();
    bool IsOpen() const;
    // Applies the bar's text to the list.
    void Apply();
    int ShownCount() const { return shown_; }

    // The company and note of one message, as the filter matches them (the bench and tests fill these
    // without a mail store).
    void SetDetails(const QString& id, const QString& company, const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QString caller, phone; // the row's texts the folded text was made from
        QString details;       // folded company and note
        QString folded;        // folded caller, phone and details
        bool detailsRead = false;
    };
    void ReadMissingDetails();
    const QString& FoldedFor(int row);
    // The folded text and hidden state of every row, in row order, taken again when the rows change.
    void TakeRows();

    IconTagList& list_;
    QLineEdit& bar_;
    QHash<QString, Entry> entries_;
    QStringList words_;
    std::vector<QString> folded_;
    std::vector<char> hidden_;
    int shown_ = 0;
};

} // namespace callnote::windows
