/*
 * Keeps a text's English form and its translation source side by side: the English is filled in
 * once at construction, while Shown looks the source up at each call and so follows the
 * translators installed at that moment.
 */
#include "util/ShownText.h"

#include <QCoreApplication>

namespace callnote::util {

QString Filled(const QString& text, const QStringList& v) {
    switch (v.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(v[0]);
    case 2:
        return text.arg(v[0], v[1]);
    case 3:
        return text.arg(v[0], v[1], v[2]);
    default:
        return text.arg(v[0], v[1], v[2], v[3]);
    }
}

ShownText::ShownText(const char* context, const char* source, const QStringList& values)
    : context_(context), source_(source), values_(values), english_(Filled(QString::fromUtf8(source), values)) {}

ShownText ShownText::Fixed(const QString& text) {
    ShownText t;
    t.english_ = text;
    return t;
}

QString ShownText::Shown() const {
    // Null for a default-made or Fixed text, which has nothing to look up.
    if (!source_)
        return english_;
    return Filled(QCoreApplication::translate(context_, source_), values_);
}

} // namespace callnote::util
