#pragma once

// The serial ports the dialler knows as Com1 to Com4, and the port settings text "ComN:speed,n,8,1"
// applied to an open port.

#include <QSerialPort>
#include <QString>
#include <memory>
#include <optional>

namespace callnote::devices {

// The profile file, in the settings directory, that maps Com1..Com4 to other device files.
inline const QString PortsFile = QStringLiteral("PORTS.INI");

// The device file behind "Com1".."Com4" (letter case ignored): the [Ports] entry of PORTS.INI when there
// is one, else /dev/ttyS0../dev/ttyS3. Empty for any other name: it is not a port.
QString PortDevice(const QString& portName);

// A port settings text taken apart: "Com2:9600,n,8,1".
struct CommSettings {
    QString port;
    qint32 baudRate = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Parses port ":" speed "," parity "," data bits "," stop bits. Parity is one of n, e, o, m, s (any
// case), data bits 5 to 8, stop bits 1, 1.5 or 2. Nothing when the text does not have that form.
std::optional<CommSettings> BuildCommSettings(const QString& text);

// Code of a settings text that cannot be taken apart. A refusal by the port itself gives Qt Serial
// Port's error number instead, which is always positive.
constexpr int BadSettingsText = -1;

// Opens a port by name ("Com1") for reading and writing with a 50-byte input queue. Null when the name
// is no port or the device cannot be opened: missing, in use, or the user lacks the right to it.
std::unique_ptr<QSerialPort> OpenComm(const QString& portName);

// Applies the settings text to an open port, without flow control. 0 on success, else the failure code.
int ApplyCommSettings(QSerialPort& port, const QString& settingsText);

// The message shown when the port refuses its settings: the code follows "Error #" at once, with a
// blank before a code of 0 or more.
QString CommStateErrorText(int code);

// Writes the bytes and waits briefly until they have left, so the modem has them before the next
// step. The outcome is not examined: a modem that takes nothing is not detected.
void WriteToPort(QSerialPort& port, const QByteArray& bytes);

// How long a modem gets to answer "AT".
inline constexpr int ModemAnswerMs = 2000;

// Asks the modem on an open, set-up port for its attention ("AT" and CR) and waits up to `timeoutMs`
// for its "OK" (or "0", its numeric form). False when nothing on the line answered in time: no modem,
// a modem that is off, or a cable to nowhere.
bool ModemAnswers(QSerialPort& port, int timeoutMs = ModemAnswerMs);

} // namespace callnote::devices
