#pragma once

// What a list model tells its views, counted in rows: how a test or a bench shows that an update touched
// only the rows that differ.

#include <QAbstractItemModel>
#include <QObject>
#include <ostream>

namespace callnote::tests {

struct RowsTouched {
    int inserted = 0;
    int removed = 0;
    int changed = 0;
    int resets = 0;
    bool operator==(const RowsTouched&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RowsTouched& t) {
    return os << "{inserted " << t.inserted << ", removed " << t.removed << ", changed " << t.changed << ", resets "
              << t.resets << "}";
}

// Counts into `touched` what `model` tells its views while this lives.
class CountRowsTouched {
public:
    CountRowsTouched(const QAbstractItemModel& model, RowsTouched& touched) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &ears_,
                         [&touched](const QModelIndex&, int first, int last) { touched.inserted += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &ears_,
                         [&touched](const QModelIndex&, int first, int last) { touched.removed += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &ears_,
                         [&touched](const QModelIndex& from, const QModelIndex& to) {
                             touched.changed += to.row() - from.row() + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &ears_, [&touched] { ++touched.resets; });
    }

private:
    QObject ears_;
};

} // namespace callnote::tests
