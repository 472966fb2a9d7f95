#pragma once

// Attaches the caller type-ahead lookup to the message form's three line edits: caller name (tbMsg 4),
// company (5) and phone (6). Owned by the caller-name box; lives as long as it does.

#include "callers/CallerLookup.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace callnote::callers::ui {

class CallerLookupBoxes : public QObject, public CallerBoxes {
    Q_OBJECT
public:
    CallerLookupBoxes(QLineEdit& callerName, QLineEdit& company, QLineEdit& phone);

    QString CallerName() const override;
    void SetCallerName(const QString& text) override;
    void SelectCallerName(int start, int length) override;
    void SetCompany(const QString& text) override;
    void SetPhone(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> name_;
    QPointer<QLineEdit> company_;
    QPointer<QLineEdit> phone_;
};

// Connects the lookup, the Backspace rule and the change flags to the three boxes.
CallerLookupBoxes* AttachCallerLookup(QLineEdit& callerName, QLineEdit& company, QLineEdit& phone);

} // namespace callnote::callers::ui
