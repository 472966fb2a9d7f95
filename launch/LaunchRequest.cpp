/*
 * Reads the request a launcher left in a shared block, named by a handle on the command line, and
 * can pass it as text to a copy that is already running. BlockHandleOf yields the handle,
 * ReadLaunchRequest the request, and HandOffToRunningCopy sends it.
 */
#include "launch/LaunchRequest.h"

#include "app/Settings.h"
#include "platform/handoff/Sender.h"
#include "platform/launcher/ParameterBlock.h"

#include <QByteArray>

namespace callnote::launch {

namespace launcher = platform::launcher;

// Four hex digits are the most that fit 16 bits: "1A2F" gives 6703.
std::optional<std::uint16_t> BlockHandleOf(const QString& commandLine) {
    const QString digits = commandLine.trimmed();
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    // Checked by hand because toUInt would also accept a sign or a 0x prefix.
    for (QChar c : digits)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return std::nullopt;
    return std::uint16_t(digits.toUInt(nullptr, 16));
}

LaunchRequest ReadLaunchRequest(std::uint16_t handle) {
    // The block is taken over before the semaphore is released, and the release happens even when
    // the takeover fails.
    const std::uint16_t block = launcher::GlobalReAlloc(handle, 0, launcher::GMEM_TAKE_OVER);
    launcher::ReleaseSemaphore();
    LaunchRequest request;
    if (block == 0)
        return request;
    std::int16_t operation = 0;
    std::int16_t reserved = 0;
    launcher::CrackParameterBlock(block, 1, operation, reserved);
    request.Operation = operation;
    if (operation == 0)
        return request;
    // The id ends at the first NUL or, without one, at the blank padding that trimmed() removes.
    QByteArray buffer(100, ' ');
    launcher::GetMessageID(block, 0, buffer);
    const qsizetype end = buffer.indexOf('\0');
    request.MessageId = QString::fromUtf8(end < 0 ? buffer : buffer.left(end)).trimmed();
    return request;
}

// Operation 1 with id "AB" becomes "1AB", the form ParseHandOffText takes apart.
QString HandOffText(const LaunchRequest& request) {
    return QString::number(request.Operation) + request.MessageId;
}

bool HandOffToRunningCopy(const LaunchRequest& request) {
    const int handle = app::ReadSettingInt(app::Keys::PokeHWND, 0);
    if (handle <= 0)
        return false;
    return platform::handoff::SendText(handle, HandOffText(request)) != platform::handoff::Delivery::NotDelivered;
}

} // namespace callnote::launch
