#include "devices/Dialer.h"

#include "devices/ComPort.h"
#include "util/Prompt.h"

#include <QRegularExpression>

namespace callnote::devices {
namespace {

constexpr int DefaultBaudIndex = 1;

// The stored speed index: its leading digits, as the settings file's integers are read.
int BaudIndex(const QString& br) {
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?\d+))"));
    const auto m = leading.match(br);
    bool ok = false;
    const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : -1;
    return ok && n >= 0 && n < int(app::BaudRates.size()) ? n : DefaultBaudIndex;
}

QByteArray ModemBytes(const QString& text) {
    return text.toLatin1();
}

} // namespace

QStringList PortNames() {
    return {QStringLiteral("Com1"), QStringLiteral("Com2"), QStringLiteral("Com3"), QStringLiteral("Com4")};
}

DialerSetup ExpandDialerSetup(const app::Settings& settings) {
    DialerSetup setup;
    bool ok = false;
    const int com = settings.Com.toInt(&ok);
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
    plan.command = ModemBytes(dial + (withPrefix ? controls.prefix : QString()) + controls.number) + CarriageReturn;
    plan.hangup = ModemBytes(hangup) + CarriageReturn;
    return plan;
}

void DialNumber(const DialerControls& controls, const app::Settings& settings, void* parent) {
    const DialPlan plan = PlanDial(controls, settings);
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
    WriteToPort(*port, plan.command);
    util::MsgBox(PickUpText, util::Buttons::Ok, util::Icon::None, app::ProgramTitle, 1, parent);
    WriteToPort(*port, plan.hangup);
}

bool SaveDialerSetup(const DialerControls& controls, app::Settings& settings) {
    settings.HangupString = controls.hangupString;
    settings.DialString = controls.dialString;
    settings.Com = QString::number(controls.portIndex + 1);
    settings.Prefix = controls.prefix;
    settings.BR = QString::number(controls.baudIndex);
    bool written = true;
    written &= app::WriteSetting(app::Keys::Com, settings.Com);
    written &= app::WriteSetting(app::Keys::HangupString, settings.HangupString);
    written &= app::WriteSetting(app::Keys::Prefix, settings.Prefix);
    written &= app::WriteSetting(app::Keys::DialString, settings.DialString);
    written &= app::WriteSetting(app::Keys::BR, settings.BR);
    return written;
}

} // namespace callnote::devices
