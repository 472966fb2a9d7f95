#pragma once

// Every caption a dialog shows in its buttons, check boxes and labels, in the order the dialog made
// them, access-key marks included: one list to hold against the texts the dialog must show.

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace callnote::tests {

inline QStringList ShownCaptions(const QWidget& dialog) {
    QStringList out;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << b->text();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            out << l->text();
    }
    // Texts that change with the data shown, and arrows drawn as pictures, are no captions.
    out.removeIf([](const QString& c) { return !c.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); });
    return out;
}

} // namespace callnote::tests
