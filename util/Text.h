#pragma once

// String routines for taking delimited text apart and cleaning it. Positions count characters from 1.

#include <QString>
#include <optional>

namespace callnote::util {

// Field `n` (from 1) of `text` split at `delimiter`, scanning from `start`; `defaultValue` when `text` is
// empty, `start` lies beyond its end, or there is no field `n`. Two delimiters in a row give an empty
// field; a delimiter in the very first position does not split. An empty delimiter counts as one blank,
// and an `n` or `start` of 0 as 1.
QString GetToken(const QString& text, int n, const QString& delimiter, int start, const QString& defaultValue);

// Walks through a delimited list: returns the text from `position` up to the next delimiter and moves
// `position` past it; at the last token `position` becomes 0. Start with 1, stop at 0. A list ending in
// a delimiter yields a final empty token. A position that is not a character position (0 or below) is
// reported in a message box and gives empty text.
QString NextToken(int& position, const QString& text, const QString& delimiter);

// Replaces the first occurrence of `searched` again and again, searching each time from the start of the
// result, until none is left.
QString ReplaceAll(const QString& text, const QString& searched, const QString& replacement);

// A control's caption as plain text: every access-key "&" taken out ("Te&lephoned" is "Telephoned").
QString WithoutAccessKey(QString caption);

// Removes `prefix` from the front of `text` as long as `text` begins with it.
QString StripLeading(const QString& text, const QString& prefix);

// The value of a text that is one plain decimal number, blanks around it allowed ("10", " 2.5", "-1",
// ".5"); none for anything else ("", "abc", "5 min").
std::optional<double> NumberOf(const QString& text);

} // namespace callnote::util
