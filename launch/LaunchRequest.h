#pragma once

// The launch request from the mail client, and handing a request to the copy already running.

#include <QString>
#include <cstdint>
#include <optional>

namespace callnote::launch {

struct LaunchRequest {
    std::int16_t Operation = 0; // 0 plain start, 1 open MessageId, 7 a phone message was delivered
    QString MessageId;
    bool operator==(const LaunchRequest&) const = default;
};

// The block handle a command line names: 1 to 4 hexadecimal digits once leading and trailing blanks are
// removed. Anything else (empty, five digits, "/x", "-h") names none.
std::optional<std::uint16_t> BlockHandleOf(const QString& commandLine);

// Takes over the launcher's parameter block `handle` and reads the request from it. The launcher is
// released exactly once, also when the block cannot be taken; then the request is a plain start.
LaunchRequest ReadLaunchRequest(std::uint16_t handle);

// The text handed to the running copy: the operation in decimal, then the id ("7", "1<id>").
QString HandOffText(const LaunchRequest& request);

// True when the copy whose receiver "PokeHWND" names has the request. A stale or foreign handle, or a
// receiver that never acknowledges the text, gives false.
bool HandOffToRunningCopy(const LaunchRequest& request);

} // namespace callnote::launch
