#pragma once

// Unstructured header text (a Subject) read the way RFC 2047 says: every encoded word of the field is
// decoded on its own, the blanks between two adjacent encoded words go, and the bytes of adjacent words
// in one charset are joined before they become text, so a character split across two words comes back
// whole. Words of different charsets are each converted from their own. A word that does not decode is
// kept as the text it is.

#include <QByteArray>
#include <QString>

namespace callnote::platform::mailkit {

// The text of a raw field value (as it stands after "Subject:", folded or not). Line breaks are taken
// out, blanks at either end dropped (those inside encoded words stay).
QString DecodeUnstructured(const QByteArray& raw);

} // namespace callnote::platform::mailkit
