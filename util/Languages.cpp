#include "util/Languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace callnote::util {
namespace {

// The windows live in namespaces, so tr() asks for "callnote::windows::MainMsg"; Qt's string collector
// cannot follow nested namespace declarations and files the texts under the class name alone. The
// program's translator looks a text up under the class name, whatever namespace asks.
class ProgramTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        if (context) {
            if (const char* last = std::strrchr(context, ':'); last && last > context && last[-1] == ':')
                context = last + 1;
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

std::unique_ptr<QTranslator>& Own() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& Qt() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QStringList TranslationFolders() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/../share/callnote/translations"));
#ifdef CALLNOTE_BUILD_TRANSLATIONS
    folders << QStringLiteral(CALLNOTE_BUILD_TRANSLATIONS);
#endif
    return folders;
}

QString InstallTranslations(const QLocale& locale) {
    RemoveTranslations();
    auto own = std::make_unique<ProgramTranslator>();
    for (const QString& folder : TranslationFolders()) {
        if (own->load(locale, QStringLiteral("callnote"), QStringLiteral("_"), folder)) {
            // Qt's own dialogs (file dialog, print dialog, the buttons of message boxes) in the same
            // language; without the system's Qt translations they stay English.
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt.get());
                Qt() = std::move(qt);
            }
            QCoreApplication::installTranslator(own.get());
            const QString name = QFileInfo(own->filePath()).completeBaseName().mid(int(qstrlen("callnote_")));
            Own() = std::move(own);
            return name;
        }
    }
    return {};
}

void RemoveTranslations() {
    for (auto* t : {&Own(), &Qt()}) {
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    }
}

} // namespace callnote::util
