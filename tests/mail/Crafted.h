#pragma once

// Message files made to stop a reader: each one carries the phone class, so that the service lists it
// and a user would open it. Shared by the tests (what the service answers) and bench_hostile (how fast
// and with how much memory).

#include <QByteArray>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace callnote::tests::crafted {

struct Crafted {
    const char* what;
    QByteArray bytes;       // the file, unless `sparseBytes` is set
    qint64 sparseBytes = 0; // a file of this size holding only the header (a hole after it)
    const char* refusal;    // the note its row carries, "" when it is read as a message
};

inline QByteArray Head(const QByteArray& subject, const QByteArray& contentType = "text/plain; charset=utf-8") {
    return "From: Mallory <mallory@mailroom.invalid>\nTo: Bob Jones <bob@mailroom.invalid>\nSubject: " + subject +
           "\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\nMIME-Version: 1.0\nContent-Type: " + contentType + "\n\n";
}

inline QByteArray ManyParts(int parts) {
    QByteArray m = Head("PHONE: many parts", "multipart/mixed; boundary=b");
    m.reserve(m.size() + qsizetype(parts) * 40);
    for (int i = 0; i < parts; ++i)
        m += "--b\nContent-Type: text/plain\n\nx\n";
    return m + "--b--\n";
}

inline QByteArray DeepNesting(int depth) {
    QByteArray m = Head("PHONE: deep", "multipart/mixed; boundary=b0");
    for (int i = 1; i < depth; ++i)
        m += "--b" + QByteArray::number(i - 1) + "\nContent-Type: multipart/mixed; boundary=b" + QByteArray::number(i) +
             "\n\n";
    m += "--b" + QByteArray::number(depth - 1) + "\nContent-Type: text/plain\n\ndeep\n";
    for (int i = depth - 1; i >= 0; --i)
        m += "--b" + QByteArray::number(i) + "--\n";
    return m;
}

inline std::vector<Crafted> Table() {
    std::vector<Crafted> t;
    t.push_back(
        {"a 1 MB note on one line", Head("PHONE: long") + QByteArray(1 << 20, 'a') + "\n", 0, "(message too large)"});
    t.push_back({"a 100 KB line in a small file", Head("PHONE: line") + QByteArray(100 << 10, 'a') + "\n", 0,
                 "(message has a line too long)"});
    t.push_back({"a base64 note that decodes to one 150 KB line",
                 Head("PHONE: encoded", "text/plain; charset=utf-8\nContent-Transfer-Encoding: base64") +
                     [] {
                         QByteArray b = QByteArray(150 << 10, 'b').toBase64();
                         QByteArray lines;
                         for (qsizetype i = 0; i < b.size(); i += 76)
                             lines += b.mid(i, 76) + "\n";
                         return lines;
                     }(),
                 0, "(message has a line too long)"});
    t.push_back({"5,000 empty MIME parts in 200 KB", ManyParts(5000), 0, "(message has too many parts)"});
    t.push_back({"1.1 million empty MIME parts in 44 MB", ManyParts(1100000), 0, "(message too large)"});
    t.push_back({"MIME nested 2,000 deep", DeepNesting(2000), 0, "(message has too many parts)"});
    t.push_back({"a sparse 8 GB file", Head("PHONE: sparse"), qint64(8) << 30, "(message too large)"});
    t.push_back({"NULs in the header and the note",
                 Head(QByteArray("PHONE: nul\0here", 15)) + QByteArray("NAME:\tA\0B\nMESSAGE:\tx\0y\n", 22), 0, ""});
    t.push_back(
        {"invalid UTF-8", Head("PHONE: \xff\xfe bad \xc3") + "MESSAGE:\t\xc3\x28 \xa0\xa1 \xf0\x28\x8c\xbc\n", 0, ""});
    return t;
}

// Writes the case into `path` (a new file).
inline bool Write(const Crafted& c, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (f.write(c.bytes) != c.bytes.size())
        return false;
    if (c.sparseBytes > 0 && ::ftruncate(f.handle(), c.sparseBytes) != 0)
        return false;
    return true;
}

} // namespace callnote::tests::crafted
