#pragma once

// A modem's caller ID: the lines a voice or data modem reports between the rings once asked to
// (AT+VCID=1, or AT#CID=1 on modems of the older command set), taken apart into one record per call, and
// the listener that keeps the port open for it.
//
// The formatted form, one field a line, with or without blanks around "=":
//     RING
//     DATE = 0321
//     TIME = 1405
//     NMBR = 5550100
//     NAME = JOHN DOE
//     RING
// "P" for the number or the name means withheld, "O" out of area. The unformatted form is the exchange's
// message itself in hexadecimal ("MESG = 04123033323131343035353530313030..."): single data (type 04)
// or multiple data (type 80), each ended by its checksum.

#include "calls/Ring.h"
#include "devices/PortSharing.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class QSerialPort;

namespace callnote::calls {

struct CallerIdRecord {
    QString date; // MMDD as the exchange sent it
    QString time; // HHMM
    bool hasNumber = false;
    QString number;
    RingNumberKind numberKind = RingNumberKind::Given;
    bool hasName = false;
    QString name; // empty when withheld or out of area
    bool operator==(const CallerIdRecord&) const = default;

    bool Empty() const { return date.isEmpty() && time.isEmpty() && !hasNumber && !hasName; }
    // Number and name both told: nothing more is to come for this call.
    bool Complete() const { return hasNumber && hasName; }
};

enum class CallerIdLine { Ring, Field, Message, Other };

// Reads one line from the modem (without its line end) into `record`: a RING, a field of the formatted
// form, or an unformatted message (whose fields replace the record's). Anything else (echo, OK, blank
// lines, fields not known here) is Other and changes nothing.
CallerIdLine ReadCallerIdLine(const QByteArray& line, CallerIdRecord& record);

// The fields of an unformatted message given in hexadecimal (blanks allowed); nothing when it is not a
// single or multiple data message whose checksum holds.
std::optional<CallerIdRecord> DecodeCallerIdMessage(const QByteArray& hex);

// The ring a record tells of, heard at `at`.
Ring RingFromCallerId(const CallerIdRecord& record, const QDateTime& at);

// The caller-ID commands, tried in this order until the modem answers OK.
inline const QByteArray CallerIdCommands[] = {QByteArrayLiteral("AT+VCID=1\r"), QByteArrayLiteral("AT#CID=1\r")};

// Listens on a port for caller ID, on the user-interface thread. A ring comes as Rang once per call: when
// number and name are both there, when the next RING follows a partial record, a moment after the last
// field, or at the second RING of a call that brought none (an unknown caller). A call is over once it
// has not rung for a while.
class CallerIdMonitor : public QObject, public devices::SharedPortHolder {
    Q_OBJECT
public:
    enum class Phase { Off, Asking, Listening, GivenUp, Failed };

    // How long the modem has to answer a command, how long after the last field a partial record is
    // taken as all there is, and how long without a RING ends a call.
    static constexpr int AnswerMs = 2000;
    static constexpr int SettleMs = 700;
    static constexpr int CallOverMs = 8000;

    explicit CallerIdMonitor(QObject* parent = nullptr);
    ~CallerIdMonitor() override;

    // Opens `portName` ("Com1") with the settings text "Com1:2400,n,8,1" and asks for caller ID. Any
    // earlier port is closed first.
    void Start(const QString& portName, const QString& speed);
    void Stop();
    Phase CurrentPhase() const { return phase_; }
    QString PortName() const { return portName_; }
    // The command the modem took ("AT+VCID=1"), empty until one was.
    QByteArray Accepted() const { return accepted_; }

    QString HeldDevice() const override;
    void GiveUp() override;
    void TakeBack() override;

Q_SIGNALS:
    void Rang(const callnote::calls::Ring& ring);
    // The modem took a caller-ID command.
    void Listening();
    // Why caller ID cannot be had from the port; the port is closed.
    void Trouble(const QString& text);

private:
    void Open();
    void Close();
    void Ask(int command);
    void ReadLines();
    void Line(const QByteArray& line);
    void Fail(const QString& text);
    void Announce();
    void CallOver();

    std::unique_ptr<QSerialPort> port_;
    QString portName_, speed_, device_;
    Phase phase_ = Phase::Off;
    int command_ = 0;
    QByteArray accepted_;
    QByteArray pending_; // a line not ended yet
    CallerIdRecord record_;
    int rings_ = 0;
    bool announced_ = false;
    QTimer answer_, settle_, callOver_;
};

// The caller-ID texts, for translation.
class CallerIdTexts {
    Q_DECLARE_TR_FUNCTIONS(CallerIdTexts)
};

} // namespace callnote::calls
