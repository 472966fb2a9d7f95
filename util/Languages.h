#pragma once

// The program speaks the desktop's language: its own texts from translations/callnote_<lang>.ts (compiled
// by the build and installed in share/callnote/translations/), and Qt's own standard dialogs from the
// system's Qt translations. The English texts are the source texts, so an English or C desktop, or a
// language with no translation, sees them unchanged. Texts written to files or sent never pass through
// here.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace callnote::util {

// The folders searched for callnote_<lang>.qm, first match wins: the installed folder beside ../bin,
// then the build's own folder (for a program or test run from the build tree).
QStringList TranslationFolders();

// Installs the translators for the locale's user-interface languages (QLocale::uiLanguages, which
// follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG), replacing any installed before. Returns the name of
// the program's translation loaded ("de", "fr_CA", ...), empty when the texts stay English.
QString InstallTranslations(const QLocale& locale = QLocale::system());

// Removes what InstallTranslations installed: the texts are English again.
void RemoveTranslations();

} // namespace callnote::util
