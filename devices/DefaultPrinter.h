#pragma once

// The default printer: CUPS's default destination for this user, as the text
// "name,make and model,device URI". A comma inside a field becomes a blank so the three fields stay
// apart; an instance is named "printer/instance".

#include <QString>

namespace callnote::devices {

// The default printer text; "" when there is no default printer (or no print system at all).
QString GetDefaultPrinter();

// Makes the printer the text names (its first field) the user's CUPS default, as `lpoptions -d` does.
// False, changing nothing, when CUPS does not know that printer or the choice cannot be stored.
bool SetDefaultPrinter(const QString& printerText);

// The printer text of a destination by name ("" when CUPS does not know it).
QString PrinterText(const QString& destinationName);

// The first field: the destination's name.
QString PrinterName(const QString& printerText);

// What the print dialog shows: the name, " on " and the device (the text after the second comma);
// the name alone when the text has fewer than two commas; "" for no printer.
QString PrinterLabel(const QString& printerText);

} // namespace callnote::devices
