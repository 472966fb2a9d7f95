#include "windows/PendingFilter.h"

#include "app/State.h"
#include "deskmail/Fetch.h"
#include "history/HistoryStore.h"
#include "util/ui/BusyCursor.h"
#include "windows/IconTagList.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace callnote::windows {

PendingFilter::PendingFilter(IconTagList& list, QLineEdit& bar) : QObject(&bar), list_(list), bar_(bar) {
    bar_.hide();
    bar_.setClearButtonEnabled(true);
    bar_.installEventFilter(this);
    connect(&bar_, &QLineEdit::textChanged, this, &PendingFilter::Apply);
    // A rebuilt or shortened list shows every row again: the filter is laid over it once more.
    auto reapply = [this] {
        if (!IsOpen())
            return;
        TakeRows();
        Apply();
    };
    connect(&list_.rows(), &QAbstractItemModel::modelReset, this, [this, reapply] {
        if (IsOpen())
            ReadMissingDetails();
        reapply();
    });
    connect(&list_.rows(), &QAbstractItemModel::rowsRemoved, this, reapply);
    // A fetch brings the rows up to date partly in place: a row that now holds another message is matched
    // again, or it would keep the sight of the one before.
    connect(&list_.rows(), &QAbstractItemModel::dataChanged, this, [this, reapply] {
        if (IsOpen())
            ReadMissingDetails();
        reapply();
    });
    connect(&list_.rows(), &QAbstractItemModel::layoutChanged, this, reapply);
    // The message on the form always has its row in sight: a row the desk itself chooses (the neighbour of
    // a deleted one, a message opened from outside) is shown even when it does not match.
    connect(&list_, &IconTagList::Click, this, [this] {
        const int row = list_.ListIndex();
        if (row >= 0 && size_t(row) < hidden_.size() && hidden_[size_t(row)]) {
            hidden_[size_t(row)] = 0;
            list_.setRowHidden(row, QModelIndex(), false);
        }
    });
    connect(&list_.rows(), &QAbstractItemModel::rowsInserted, this, [this, reapply] {
        if (IsOpen())
            ReadMissingDetails();
        reapply();
    });
}

bool PendingFilter::IsOpen() const {
    return !bar_.isHidden();
}

void PendingFilter::Open() {
    bar_.show();
    bar_.raise();
    ReadMissingDetails();
    TakeRows();
    bar_.setFocus(Qt::ShortcutFocusReason);
    bar_.selectAll();
    Apply();
}

void PendingFilter::Close() {
    bar_.clear();
    bar_.hide();
    Apply();
    list_.setFocus(Qt::OtherFocusReason);
}

bool PendingFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PendingFilter::SetDetails(const QString& id, const QString& company, const QString& note) {
    Entry& e = entries_[id];
    e.details = callers::FoldForSearch(company + u'\n' + note);
    e.detailsRead = true;
    e.folded.clear();
    e.caller.clear();
    e.phone.clear();
}

// The company and note are not in the list's rows: each message is read once, peeking, so that nothing
// is marked read by a search.
void PendingFilter::ReadMissingDetails() {
    std::optional<util::WindowBusyCursor> busy;
    for (int row = 0; row < list_.ListCount(); ++row) {
        const QString id = list_.Id(row);
        if (entries_.value(id).detailsRead)
            continue;
        if (!busy)
            busy.emplace(*list_.window());
        if (const std::optional<message::PhoneMessage> m = mail::PeekPhoneMessage(id))
            SetDetails(id, (*m)[message::Company], (*m)[message::Note]);
    }
}

// Folded now, so that a keystroke only compares.
void PendingFilter::TakeRows() {
    const int count = list_.ListCount();
    folded_.resize(size_t(count));
    hidden_.resize(size_t(count));
    for (int row = 0; row < count; ++row) {
        folded_[size_t(row)] = FoldedFor(row);
        hidden_[size_t(row)] = list_.isRowHidden(row, QModelIndex());
    }
}

const QString& PendingFilter::FoldedFor(int row) {
    const PendingRow& r = list_.Row(row);
    Entry& e = entries_[r.id];
    if (e.folded.isEmpty() || e.caller != r.caller || e.phone != r.phone) {
        e.caller = r.caller;
        e.phone = r.phone;
        e.folded = callers::FoldForSearch(r.caller + u'\n' + r.phone) + u'\n' + e.details;
    }
    return e.folded;
}

void PendingFilter::Apply() {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    words_ = callers::FoldForSearch(bar_.text()).split(blanks, Qt::SkipEmptyParts);
    shown_ = 0;
    if (folded_.size() != size_t(list_.ListCount()))
        TakeRows();
    // The row kept in sight is that of the message on the form, not whatever row the view took as
    // current when its own row went (a delete): that one the person has not chosen.
    const QString& onForm = app::State().CurrentMessageId;
    const int current = list_.ListIndex();
    for (size_t row = 0; row < folded_.size(); ++row) {
        bool match = int(row) == current && !onForm.isEmpty() && list_.Id(int(row)) == onForm;
        if (!match) {
            match = true;
            for (const QString& w : words_)
                if (!folded_[row].contains(w)) {
                    match = false;
                    break;
                }
        }
        if (match)
            ++shown_;
        if (bool(hidden_[row]) == match) {
            hidden_[row] = !match;
            list_.setRowHidden(int(row), QModelIndex(), !match);
        }
    }
}

} // namespace callnote::windows
