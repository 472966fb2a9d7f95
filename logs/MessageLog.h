#pragma once

// The two comma-delimited message logs: one line per phone message sent (forwards included) and one
// per received phone message deleted, so that its notes and follow-up ticks survive the deletion.

#include "message/PhoneMessage.h"

#include <QString>

namespace callnote::logs {

// The line for `msg`, without its line end: the logged fields of the slip in the order of their numbers,
// then the ticked actions (eight fields, always exactly seven "," separators). Commas inside the slip's
// fields become "-", every line break becomes one blank, and a field a spreadsheet
// would run as a formula gets a single quote in front.
QString BuildLogLine(const message::PhoneMessage& msg);

// Appends the line for `msg` and CR LF to the file at `path`, creating the file when needed. A file that
// cannot be opened or written is reported in a message box; the caller carries on either way. True when
// the line reached the file.
bool WriteMessageLog(const QString& path, const message::PhoneMessage& msg);

// "LogEnabled", "RcvdLogEnabled": on when the text is a non-zero number.
bool LogSwitchOn(const QString& value);

// The send path: after the mail service accepted `sent` (the form as it was sent: resolved recipients,
// and for a forward the new recipient and the forwarding note). Logs to "LogFile" when "LogEnabled".
void LogSentMessage(const message::PhoneMessage& sent);

// The delete path: after the deletion was confirmed and before the message is removed. Logs to
// "RcvdLogFile" when "RcvdLogEnabled".
void LogDeletedMessage(const message::PhoneMessage& deleted);

} // namespace callnote::logs
