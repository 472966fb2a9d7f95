// The settings reader on a settings file of any content (edited by hand, cut off by a crash, written by
// someone else's tool): reads of every kind, and a write that must read back and leave a readable file.

#include "app/Settings.h"

#include "fuzz/FuzzSupport.h"
#include "platform/Profile.h"
#include "util/Ini.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace callnote;

namespace {

QString Path() {
    return platform::ProfilePath(app::SettingsFile);
}

void Put(const QByteArray& bytes) {
    QFile file(Path());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ScratchWorld();
    QDir().mkpath(platform::ProfileDirectory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Put(bytes);

    // Names taken from the file itself as well as the program's own.
    QStringList sections = {QStringLiteral("Preferences"), QStringLiteral("DO NOT CHANGE")};
    QStringList keys = {QStringLiteral("Action"), QStringLiteral("PokeHWND")};
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(u'[') && sections.size() < 8)
            sections << text.mid(1, text.indexOf(u']') - 1);
        else if (text.contains(u'=') && keys.size() < 8)
            keys << text.left(text.indexOf(u'='));
    }
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            const QString value = util::GetIniString(section, key, QStringLiteral("<none>"), 50);
            FUZZ_CHECK(value.size() <= 49 || value == QStringLiteral("<none>"));
            (void)util::GetIniInt(section, key, -7);
        }
    }

    // A write of a key reads back as written; every other key reads as before.
    const QString section = sections.value(int(size % sections.size()));
    const QString key = keys.value(int(size % keys.size()));
    const QString before = util::GetIniString(QStringLiteral("Preferences"), QStringLiteral("Chimes"), {}, 4096);
    const QString value = QStringLiteral("v ") + QString::number(size);
    if (platform::WritePrivateProfileString(section, key, value, app::SettingsFile)) {
        QString got;
        platform::GetPrivateProfileString(section, key, {}, got, 4096, app::SettingsFile);
        FUZZ_CHECK(got == value);
        if (section.compare(QStringLiteral("Preferences"), Qt::CaseInsensitive) != 0 ||
            key.trimmed().compare(QStringLiteral("Chimes"), Qt::CaseInsensitive) != 0)
            FUZZ_CHECK(util::GetIniString(QStringLiteral("Preferences"), QStringLiteral("Chimes"), {}, 4096) == before);
        FUZZ_CHECK(platform::DeletePrivateProfileKey(section, key, app::SettingsFile));
    }
    return 0;
}
