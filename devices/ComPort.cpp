/*
 * Maps Com1 to Com4 to device files, opens and configures the port behind such a name, and
 * exchanges bytes with a modem on it. OpenComm gets its path from PortDevice and hands the caller
 * an owned port; ApplyCommSettings then sets that port up from a text that BuildCommSettings takes
 * apart. ModemAnswers sends its question through WriteToPort and needs a port already open and
 * configured. Nothing is kept between calls, so the order open, apply, ask, write is up to the
 * caller.
 */
#include "devices/ComPort.h"

#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace callnote::devices {
namespace {

constexpr int QueueSize = 50;
constexpr int PathSize = 4096;
constexpr int WriteWaitMs = 1000;

// 1 to 4 for "Com1".."Com4", else 0.
int PortNumber(const QString& portName) {
    static const QRegularExpression form(QStringLiteral("^com([1-4])$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(portName);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A setter can fail while error() still says NoError; UnknownError then stands in, so a refusal
// cannot come out as 0, the success value.
int RefusalCode(const QSerialPort& port) {
    const auto error = port.error();
    return error == QSerialPort::NoError ? int(QSerialPort::UnknownError) : int(error);
}

} // namespace

QString PortDevice(const QString& portName) {
    const int n = PortNumber(portName);
    if (n == 0)
        return {};
    const QString key = QStringLiteral("Com%1").arg(n);
    QString device;
    platform::GetPrivateProfileString(QStringLiteral("Ports"), key, QString(), device, PathSize, PortsFile);
    device = device.trimmed();
    if (device.isEmpty())
        device = QStringLiteral("/dev/ttyS%1").arg(n - 1);
    return device;
}

std::optional<CommSettings> BuildCommSettings(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([^:\s]+)\s*:\s*(\d+)\s*,\s*([neoms])\s*,\s*([5-8])\s*,\s*(1|1\.5|2)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    CommSettings s;
    s.port = m.captured(1);
    s.baudRate = m.captured(2).toInt(&ok);
    // The pattern accepts digits of any length, so a speed too large for an int is caught by ok,
    // and 0 by the range test.
    if (!ok || s.baudRate <= 0)
        return std::nullopt;
    switch (m.captured(3).toLower().at(0).unicode()) {
    case 'n':
        s.parity = QSerialPort::NoParity;
        break;
    case 'e':
        s.parity = QSerialPort::EvenParity;
        break;
    case 'o':
        s.parity = QSerialPort::OddParity;
        break;
    case 'm':
        s.parity = QSerialPort::MarkParity;
        break;
    default:
        s.parity = QSerialPort::SpaceParity;
        break;
    }
    // The enumerators' values equal the bit counts 5 to 8, which makes the cast valid.
    s.dataBits = QSerialPort::DataBits(m.captured(4).toInt());
    const QString stop = m.captured(5);
    s.stopBits = stop == QLatin1String("1")     ? QSerialPort::OneStop
                 : stop == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                : QSerialPort::TwoStop;
    return s;
}

std::unique_ptr<QSerialPort> OpenComm(const QString& portName) {
    const QString device = PortDevice(portName);
    if (device.isEmpty())
        return nullptr;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    port->setReadBufferSize(QueueSize);
    // A device the user may not open (not in the dialout group) fails here like a missing one.
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    return port;
}

int ApplyCommSettings(QSerialPort& port, const QString& settingsText) {
    const auto settings = BuildCommSettings(settingsText);
    if (!settings)
        return BadSettingsText;
    // Drops an older error so that RefusalCode reports one from these setters. The chain stops at
    // the first refusal, and the port named in the text is not compared with the open one.
    port.clearError();
    const bool applied = port.setBaudRate(settings->baudRate) && port.setParity(settings->parity) &&
                         port.setDataBits(settings->dataBits) && port.setStopBits(settings->stopBits) &&
                         port.setFlowControl(QSerialPort::NoFlowControl);
    return applied ? 0 : RefusalCode(port);
}

QString CommStateErrorText(int code) {
    const QString number = code < 0 ? QString::number(code) : QStringLiteral(" ") + QString::number(code);
    return QStringLiteral("Error Setting Comm State, Error #") + number;
}

void WriteToPort(QSerialPort& port, const QByteArray& bytes) {
    port.write(bytes);
    // WriteWaitMs limits each stall, not the whole write; a failed wait ends the loop, possibly
    // with bytes still queued.
    while (port.bytesToWrite() > 0 && port.waitForBytesWritten(WriteWaitMs)) {
    }
}

bool ModemAnswers(QSerialPort& port, int timeoutMs) {
    // Whatever the line held before the question says nothing about the answer.
    port.clear(QSerialPort::Input);
    port.readAll();
    WriteToPort(port, QByteArrayLiteral("AT\r"));
    QElapsedTimer clock;
    clock.start();
    QByteArray heard;
    for (;;) {
        heard += port.readAll();
        // Replies are whole lines; a modem with echo on first repeats the question.
        QList<QByteArray> lines = heard.replace('\n', '\r').split('\r');
        // "AT", CR, CR, LF, "OK", CR, LF splits into "AT", two empty pieces, "OK" and two more
        // empty ones. The last piece has no line end yet, so an "O" cut off there waits in heard
        // for its "K".
        lines.removeLast(); // not ended yet
        for (const QByteArray& line : lines)
            if (const QByteArray reply = line.trimmed(); reply == "OK" || reply == "0")
                return true;
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        // The result is ignored: the next pass reads whatever came, and the clock decides when to
        // give up.
        port.waitForReadyRead(int(left));
    }
}

} // namespace callnote::devices
