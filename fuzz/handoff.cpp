// The hand-off reader: what another process of this user may say to a running copy's receiver, byte for
// byte over a real local socket, and the encoding of the texts it hands over.

#include "fuzz/FuzzSupport.h"
#include "platform/handoff/Protocol.h"
#include "platform/handoff/Receiver.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

using namespace callnote;
namespace protocol = callnote::platform::handoff::protocol;

namespace {

// Kept for the process's life: libFuzzer ends it with exit(), and Qt's objects must not be torn down
// after its own statics are gone.
QCoreApplication* app = nullptr;
platform::handoff::Receiver* receiver = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::ScratchWorld();
    app = new QCoreApplication(*argc, *argv);
    receiver = new platform::handoff::Receiver(platform::handoff::ReceiverName(getpid()), QStringLiteral("Callnote"));
    if (!receiver->Listen()) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(receiver->Error()));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The encoding: any text survives it, and any line decodes to something.
    const QString text = QString::fromUtf8(bytes);
    FUZZ_CHECK(protocol::Decode(protocol::Encode(text)) == text);
    FUZZ_CHECK(!protocol::Encode(text).contains('\n'));
    (void)protocol::Decode(bytes);
    FUZZ_CHECK(protocol::PidOfName(text) >= 0);

    // The conversation: the receiver answers, drops the peer or waits for more, never more than that.
    QLocalSocket peer;
    peer.connectToServer(receiver->Path());
    FUZZ_CHECK(peer.waitForConnected(1000));
    peer.write(bytes);
    peer.flush();
    // Until the receiver has answered the greeting and dropped or finished with the peer, or has had its
    // chance to: it serves on this thread.
    for (int round = 0; round < 50 && peer.state() == QLocalSocket::ConnectedState; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        peer.waitForReadyRead(0);
    }
    const QByteArray answer = peer.readAll();
    // A peer that greets first is always greeted back, whatever follows.
    if (bytes.startsWith(QByteArray(protocol::Hello) + '\n'))
        FUZZ_CHECK(answer.startsWith(protocol::GreetingPrefix));
    else
        FUZZ_CHECK(answer.isEmpty());
    peer.abort();
    QCoreApplication::processEvents();
    return 0;
}
