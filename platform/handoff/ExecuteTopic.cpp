#include "platform/handoff/ExecuteTopic.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <unistd.h>

namespace callnote::platform::handoff {

ExecuteTopic::ExecuteTopic(QObject* parent) : QObject(parent), bus_(QString()) {}

ExecuteTopic::~ExecuteTopic() {
    Unregister();
}

bool ExecuteTopic::Register(QDBusConnection bus) {
    Unregister();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const auto reply = bus.interface()->registerService(ExecuteService, QDBusConnectionInterface::DontQueueService,
                                                        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return false;
    if (!bus.registerObject(ExecutePath, this, QDBusConnection::ExportScriptableSlots)) {
        bus.interface()->unregisterService(ExecuteService);
        return false;
    }
    ownBus_ = BusDaemonIsOwn(bus);
    bus_ = bus;
    registered_ = true;
    return true;
}

void ExecuteTopic::Unregister() {
    if (!registered_)
        return;
    bus_.unregisterObject(ExecutePath);
    if (bus_.interface())
        bus_.interface()->unregisterService(ExecuteService);
    bus_ = QDBusConnection(QString());
    registered_ = false;
    ownBus_ = false;
}

void ExecuteTopic::Execute(const QString& command) {
    if (calledFromDBus() && !SentByOwner(connection(), message(), ownBus_)) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not the owner of this Callnote"));
        return;
    }
    // The reply goes out when this returns; the command may open a box and wait for the user, which no
    // caller should have to wait for.
    QMetaObject::invokeMethod(
        this, [this, command] { Q_EMIT ExecuteRequested(command); }, Qt::QueuedConnection);
}

// A session bus normally admits only its own user; a shared or system-wide bus need not. A caller that
// expects no reply may be gone already when its call is read, and then has no uid to ask for: on a bus
// the daemon runs as this user, the daemon let only this user in.
bool SentByOwner(const QDBusConnection& bus, const QDBusMessage& message, bool ownBus) {
    const auto uid = bus.interface()->serviceUid(message.service());
    if (uid.isValid())
        return uid.value() == getuid();
    return ownBus;
}

bool BusDaemonIsOwn(QDBusConnection bus) {
    if (!bus.interface())
        return false;
    const auto daemon = bus.interface()->serviceUid(QStringLiteral("org.freedesktop.DBus"));
    return daemon.isValid() && daemon.value() == getuid();
}

} // namespace callnote::platform::handoff
