#pragma once

// The printed phone message: one page with the recipient large and underlined, then date and time,
// caller, company, phone, the ticked actions and the note, laid out on any paged device (a printer, a
// PDF file) in that device's own units.

#include "message/PhoneMessage.h"

#include <QStringList>

class QPagedPaintDevice;

namespace callnote::devices {

inline const QString PrintFontFamily = QStringLiteral("Arial");

// Prints the message on `device`, whose resolution is `dotsPerInch`, and ends the document. The note
// comes as the lines the note box displays after its word wrapping. False when nothing could be
// drawn; a step that fails on the way is skipped.
bool PrintPhoneMessage(QPagedPaintDevice& device, int dotsPerInch, const message::PhoneMessage& msg,
                       const QStringList& noteLines);

} // namespace callnote::devices
