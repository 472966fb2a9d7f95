#include "platform/handoff/CallsTopic.h"

#include "platform/handoff/ExecuteTopic.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

namespace callnote::platform::handoff {

QString CleanRingText(const QString& text, int limit) {
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), limit));
    for (const QChar c : text)
        out += c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
                   ? u' '
                   : c;
    out = out.simplified();
    if (out.size() > limit)
        out.truncate(limit);
    return out;
}

CallsTopic::CallsTopic(QObject* parent) : QObject(parent), bus_(QString()) {}

CallsTopic::~CallsTopic() {
    Unregister();
}

bool CallsTopic::Register(QDBusConnection bus) {
    Unregister();
    if (!bus.isConnected() || !bus.registerObject(CallsPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    ownBus_ = BusDaemonIsOwn(bus);
    bus_ = bus;
    registered_ = true;
    return true;
}

void CallsTopic::Unregister() {
    if (!registered_)
        return;
    bus_.unregisterObject(CallsPath);
    bus_ = QDBusConnection(QString());
    registered_ = false;
}

void CallsTopic::Ring(const QString& number, const QString& name) {
    if (calledFromDBus() && !SentByOwner(connection(), message(), ownBus_)) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not the owner of this Callnote"));
        return;
    }
    const QString n = CleanRingText(number, RingNumberLimit);
    const QString who = CleanRingText(name, RingNameLimit);
    QMetaObject::invokeMethod(
        this, [this, n, who] { Q_EMIT RingRequested(n, who); }, Qt::QueuedConnection);
}

} // namespace callnote::platform::handoff
