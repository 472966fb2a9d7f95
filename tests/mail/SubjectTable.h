#pragma once

// Subjects of every kind the phone message form can make (the caller's name and number after the
// prefix, a TAB between them), for round trips through the writer and reader and through real servers.

#include <QString>
#include <QStringList>

namespace callnote::tests {

inline QStringList RoundTripSubjects() {
    const QString tab = QStringLiteral("\t");
    QString latin200 = QStringLiteral("PHONE: ");
    while (latin200.size() < 200)
        latin200 += QString::fromUtf8("Zoë Öhlschläger-Brontë\t");
    latin200.truncate(200);
    QString ascii200 = QStringLiteral("PHONE: ");
    while (ascii200.size() < 200)
        ascii200 += QStringLiteral("Jones Smith-Wesson\t+1 555 0100 ");
    ascii200.truncate(200);
    return {
        QString::fromUtf8("PHONE: Zoë Öhlschläger-Brontë, née Ægidius-Łukasiewicz\t+44 20 7946 0958"),
        QString::fromUtf8("URGENT: Пётр Ильич Чайковский-Римский-Корсаков, Московская консерватория\t+7 495 629-20-60"),
        QString::fromUtf8("PHONE: Αλέξανδρος Παπαδόπουλος\t+30 21 0123 4567"),
        QString::fromUtf8("PHONE: 山田太郎（株式会社サンプル商事・東京本社営業部）\t03-1234-5678"),
        QString::fromUtf8("PHONE: محمد بن عبد الله الهاشمي\t+966 11 123 4567"),
        QString::fromUtf8("PHONE: דוד בן־גוריון\t+972 3 123 4567"),
        QString::fromUtf8("PHONE: สมชาย ใจดี\t+66 2 123 4567"),
        QString::fromUtf8("PHONE: 김민준 ☎ 📞 emoji 😀\t+82 2 1234 5678"),
        latin200,
        ascii200,
        QString::fromUtf8("PHONE: ") + QString(193, QChar(0x00E9)),
        QStringLiteral("PHONE: a\t\tb\t c  d   e"),
        QStringLiteral("  PHONE: leading and trailing blanks  "),
        QStringLiteral("\tPHONE: a leading tab") + tab,
        QStringLiteral("PHONE: =?utf-8?q?looks_encoded?= =?x?y?z?="),
        QStringLiteral("PHONE: "),
        QString(),
    };
}

} // namespace callnote::tests
