#pragma once

// The mail client's launch parameter blocks: small files in the private directory
// $XDG_RUNTIME_DIR/callnote/blocks/ (mode 0700), each named by its 16-bit handle in hexadecimal ("1A2F").
// A block names an operation and a message id. The launcher writes one, starts "callnote HHHH" and waits
// until the program has released it; the program takes it with GlobalReAlloc, releases it with
// ReleaseSemaphore and reads it with CrackParameterBlock and GetMessageID.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace callnote::platform::launcher {

// Flags of the take-over call: modify flags, movable, shareable.
constexpr unsigned GMEM_TAKE_OVER = 0x2082;

// Operation codes.
constexpr std::int16_t OperationNone = 0;
constexpr std::int16_t OperationOpen = 1;
constexpr std::int16_t OperationDelivered = 7;

// The directory of the blocks, made when missing; empty when it cannot be trusted.
QString BlockDirectory(QString* error = nullptr);
// The file of block `handle` (4 hexadecimal digits, upper case).
QString BlockPath(std::uint16_t handle);

// --- The launcher's side ---

// Writes a new block under a fresh handle; 0 (with `error`) when none can be written.
std::uint16_t WriteParameterBlock(std::int16_t operation, const QString& messageId, QString* error = nullptr);
// True once the program has released the block (its file is gone).
bool IsReleased(std::uint16_t handle);
// Removes a block that was never released.
void DiscardParameterBlock(std::uint16_t handle);

// --- The program's side ---

// Takes the block over into this process. Returns the handle, now usable here, or 0 when there is no such
// block of this user or it cannot be read. `bytes` and `flags` are as the launcher library is called
// (0, GMEM_TAKE_OVER) and change nothing.
std::uint16_t GlobalReAlloc(std::uint16_t handle, std::uint32_t bytes, unsigned flags);
// Lets the launcher go on: releases the block of the last GlobalReAlloc, whether or not it could be taken.
void ReleaseSemaphore();
// Writes the block's operation code into `operation`; `reserved` is left alone. 0 when done, -1 for a
// block that was not taken.
int CrackParameterBlock(std::uint16_t block, int index, std::int16_t& operation, std::int16_t& reserved);
// Writes the block's message id into `buffer`, ended by NUL and cut to fit its size; the rest of the
// buffer is left as it was. 0 when done, -1 for a block that was not taken.
int GetMessageID(std::uint16_t block, int index, QByteArray& buffer);

// Forgets every block taken by this process (tests start from nothing).
void ResetTakenBlocks();

} // namespace callnote::platform::launcher
