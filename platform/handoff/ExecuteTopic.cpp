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
}

void ExecuteTopic::Execute(const QString& command) {
    if (calledFromDBus()) {
        // A session bus normally admits only its own user; a shared or system-wide bus need not.
        const auto uid = connection().interface()->serviceUid(message().service());
        if (!uid.isValid() || uid.value() != getuid()) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not the owner of this Callnote"));
            return;
        }
    }
    Q_EMIT ExecuteRequested(command);
}

} // namespace callnote::platform::handoff
