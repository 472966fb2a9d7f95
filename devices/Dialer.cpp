#include "devices/Dialer.h"

#include "devices/ComPort.h"
#include "devices/PortSharing.h"
#include "util/Prompt.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace callnote::devices {
namespace {

constexpr int DefaultBaudIndex = 1;

// The stored speed index: its leading digits, as the settings file's integers are read.
int BaudIndex(const QString& br) {
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?\d+))"));
    const auto m = leading.match(br);
    bool ok = false;
    // "3x" gives 3; "7", "-2", a text without leading digits or a number too large for an int
    // gives DefaultBaudIndex. PlanDial relies on this to index app::BaudRates without a check of
    // its own.
    const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : -1;
    return ok && n >= 0 && n < int(app::BaudRates.size()) ? n : DefaultBaudIndex;
}

QByteArray ModemBytes(const QString& text) {
    return text.toLatin1();
}

// The desktop opener starts in the background and reports nothing back, so a missing tel: handler is
// asked about first. Without the query tool there is nothing to ask: the opener alone decides.
bool HasTelHandler() {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/tel")});
    // A query that cannot start or takes over five seconds counts as a yes and leaves the decision
    // to OpenLink. The second wait lets the killed process end before its QProcess is destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

// The window system's own opener, or the desktop's opener program where the window system has none
// (a platform plugin without desktop services).
bool OpenLink(const QString& uri) {
    if (QDesktopServices::openUrl(QUrl(uri, QUrl::StrictMode)))
        return true;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // True here means that the opener program started, not that a call was placed.
    return !opener.isEmpty() && QProcess::startDetached(opener, {uri});
}

} // namespace

QStringList PortNames() {
    return {QStringLiteral("Com1"), QStringLiteral("Com2"), QStringLiteral("Com3"), QStringLiteral("Com4")};
}

QString NoModemText(const QString& port) {
    return QStringLiteral("No modem answered on ") + port;
}

DialerSetup ExpandDialerSetup(const app::Settings& settings) {
    DialerSetup setup;
    bool ok = false;
    const int com = settings.Com.toInt(&ok);
    // The stored Com counts from 1 and list rows from 0: "3" selects row 2, while "9" or a
    // non-number selects row 0.
    setup.portIndex = ok && com >= 1 && com <= 4 ? com - 1 : 0;
    setup.baudIndex = BaudIndex(settings.BR);
    setup.dialString = settings.DialString;
    setup.hangupString = settings.HangupString;
    return setup;
}

QString DialPlan::CommSettingsText() const {
    return port + QStringLiteral(":") + speed + QStringLiteral(",n,8,1");
}

DialPlan PlanDial(const DialerControls& controls, const app::Settings& settings) {
    DialPlan plan;
    QString dial;
    QString hangup;
    plan.port = QStringLiteral("Com") + settings.Com;
    plan.speed = app::BaudRates[BaudIndex(settings.BR)];
    // Once the setup part has been opened its values win, saved or not, and an empty command text
    // there is taken as empty. A list with no row selected keeps the stored port or speed.
    if (controls.setupOpened) {
        dial = controls.dialString;
        hangup = controls.hangupString;
        if (controls.portIndex >= 0)
            plan.port = QStringLiteral("Com") + QString::number(controls.portIndex + 1);
        if (controls.baudIndex >= 0 && controls.baudIndex < int(app::BaudRates.size()))
            plan.speed = app::BaudRates[controls.baudIndex];
    } else {
        dial = settings.DialString;
        hangup = settings.HangupString;
    }
    const bool withPrefix = controls.usePrefix && !controls.prefix.isEmpty();
    // Dial string "ATDT", prefix "9," and number "5551234" give "ATDT9,5551234" and the CR that
    // makes the modem carry out the command.
    plan.command = ModemBytes(dial + (withPrefix ? controls.prefix : QString()) + controls.number) + CarriageReturn;
    plan.hangup = ModemBytes(hangup) + CarriageReturn;
    return plan;
}

void DialNumber(const DialerControls& controls, const app::Settings& settings, void* parent) {
    const DialPlan plan = PlanDial(controls, settings);
    // A caller-ID listener on the same port lets go of it for the dial and takes it back after, once the
    // port below has closed.
    const PortBorrow borrow(plan.port);
    // The port is held only inside this routine; it closes on every way out.
    const auto port = OpenComm(plan.port);
    if (!port) {
        util::MsgBox(OpenErrorText, util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
        return;
    }
    if (const int code = ApplyCommSettings(*port, plan.CommSettingsText()); code != 0) {
        util::MsgBox(CommStateErrorText(code), util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
        return;
    }
    // Without this question a modem that is missing or off was reported as a dial in progress. A modem
    // set to send no result codes never answers it: AskModem=0 dials such a one straight away.
    if (app::ReadSettingInt(app::Keys::AskModem, 1) != 0 && !ModemAnswers(*port)) {
        util::MsgBox(NoModemText(plan.port), util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
        return;
    }
    WriteToPort(*port, plan.command);
    util::MsgBox(PickUpText, util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
    WriteToPort(*port, plan.hangup);
}

QString TelUri(const DialerControls& controls) {
    const bool withPrefix = controls.usePrefix && !controls.prefix.isEmpty();
    const QString typed = (withPrefix ? controls.prefix : QString()) + controls.number;
    QString number;
    // Prefix "9," with number "(555) 12-34#" becomes "9(555)12-34%23": the comma and the blank
    // drop out, and # is escaped because a bare one would start a URI fragment. The test against
    // 128 shuts out digits of other scripts, which isDigit accepts. A plus is kept only as the
    // first character.
    for (const QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128)
            number += c;
        else if (c == u'+' && number.isEmpty())
            number += c;
        else if (c == u'*')
            number += c;
        else if (c == u'#')
            number += QStringLiteral("%23");
        else if (c == u'(' || ((c == u'-' || c == u'.' || c == u')') && !number.isEmpty()))
            number += c; // visual separators a tel: link may keep
    }
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!number.contains(digit))
        return {};
    return QStringLiteral("tel:") + number;
}

bool DialWithPhoneApp(const DialerControls& controls, void* parent) {
    const QString uri = TelUri(controls);
    if (uri.isEmpty()) {
        util::MsgBox(NothingToDialText, util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
        return false;
    }
    if (!HasTelHandler() || !OpenLink(uri)) {
        util::MsgBox(NoPhoneAppText, util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
        return false;
    }
    return true;
}

bool PhoneAppChosen() {
    return app::ReadSettingInt(app::Keys::PhoneAppDial, 0) == 1;
}

bool ChoosePhoneApp(bool chosen) {
    // An unchanged choice succeeds without a write. A missing key reads as 0, so choosing false
    // then stores nothing.
    if (PhoneAppChosen() == chosen)
        return true;
    return app::WriteSetting(app::Keys::PhoneAppDial, chosen ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SaveDialerSetup(const DialerControls& controls, app::Settings& settings) {
    settings.HangupString = controls.hangupString;
    settings.DialString = controls.dialString;
    settings.Com = QString::number(controls.portIndex + 1);
    settings.Prefix = controls.prefix;
    settings.BR = QString::number(controls.baudIndex);
    // &= does not short-circuit, so one failed key does not keep the others from being written. By
    // now settings holds the new values, whatever the outcome of the writes.
    bool written = true;
    written &= app::WriteSetting(app::Keys::Com, settings.Com);
    written &= app::WriteSetting(app::Keys::HangupString, settings.HangupString);
    written &= app::WriteSetting(app::Keys::Prefix, settings.Prefix);
    written &= app::WriteSetting(app::Keys::DialString, settings.DialString);
    written &= app::WriteSetting(app::Keys::BR, settings.BR);
    return written;
}

} // namespace callnote::devices
