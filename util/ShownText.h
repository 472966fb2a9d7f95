#pragma once

// A text for people that a lower layer makes and a window or box shows. It keeps its English source
// (marked with QT_TRANSLATE_NOOP in its context) and its values apart, so that the logs, the error texts of
// the mail calls and the tests get the English by the byte, and the window the desktop's language. The
// values (a server, an address, a folder, the server's or the system's own words) are never translated.

#include <QString>
#include <QStringList>

namespace callnote::util {

class ShownText {
public:
    ShownText() = default;
    // `source` lives as long as the program (a literal marked with QT_TRANSLATE_NOOP(context, ...)).
    ShownText(const char* context, const char* source, const QStringList& values = {});
    // A text no translation knows (the words of a library or a server): shown as it is.
    static ShownText Fixed(const QString& text);

    bool IsEmpty() const { return english_.isEmpty(); }
    QString English() const { return english_; }
    // In the desktop's language where a translation is loaded, else the English.
    QString Shown() const;

private:
    const char* context_ = nullptr;
    const char* source_ = nullptr;
    QStringList values_;
    QString english_;
};

// `text` with %1, %2, ... replaced by `values` in one pass, so that a value holding "%1" stays as it is.
QString Filled(const QString& text, const QStringList& values);

} // namespace callnote::util
