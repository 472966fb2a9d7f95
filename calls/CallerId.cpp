/*
 * Switches on caller ID reporting in a modem on a serial port and turns what it reports into one
 * Rang signal per call. Bytes are cut into lines by ReadLines; Line takes them as answers while
 * the monitor is asking and as rings or report fields once it is listening. Fields gather in
 * record_ until the record is complete, the settle timer runs out or another ring arrives; then
 * Announce sends it and blocks further signals until CallOver resets the call. The decoding
 * functions above the monitor keep no state of their own.
 */
#include "calls/CallerId.h"

#include "devices/ComPort.h"
#include "devices/Dialer.h"

#include <QSerialPort>

namespace callnote::calls {
namespace {

// "P", "O" and the longer words some modems use for them.
std::optional<RingNumberKind> AbsenceOf(const QByteArray& value) {
    // The whole value must match, so a name such as "PAULA" is not mistaken for "P". No result
    // means that the value is a real number or name.
    const QByteArray v = value.trimmed().toUpper();
    if (v == "P" || v == "PRIVATE")
        return RingNumberKind::Withheld;
    if (v == "O" || v == "OUT OF AREA" || v == "OUT-OF-AREA" || v == "UNAVAILABLE")
        return RingNumberKind::OutOfArea;
    return std::nullopt;
}

void SetNumber(CallerIdRecord& r, const QByteArray& value) {
    // Set even when the value only says why there is no number: the modem has answered, which
    // differs from a report without a number field.
    r.hasNumber = true;
    if (const auto absent = AbsenceOf(value)) {
        r.number.clear();
        r.numberKind = *absent;
        return;
    }
    r.number = QString::fromLatin1(value.trimmed());
    r.numberKind = RingNumberKind::Given;
}

void SetName(CallerIdRecord& r, const QByteArray& value) {
    r.hasName = true;
    // A withheld name becomes empty but still counts as reported; simplified() also reduces runs
    // of spaces inside a name to one.
    r.name = AbsenceOf(value) ? QString() : QString::fromLatin1(value.trimmed()).simplified();
}

QByteArray Printable(const QByteArray& data);

void SetDateTime(CallerIdRecord& r, const QByteArray& raw) {
    const QByteArray eight = Printable(raw);
    // Both sizes are tested because Printable drops bytes: ten raw bytes with two unprintable ones
    // would otherwise pass as eight. "03151430" gives date "0315" and time "1430"; any other
    // length leaves the record as it was.
    if (eight.size() != 8 || raw.size() != 8)
        return;
    r.date = QString::fromLatin1(eight.left(4));
    r.time = QString::fromLatin1(eight.mid(4));
}

// The exchange's text, printable characters only: what came over the line is shown and kept.
QByteArray Printable(const QByteArray& data) {
    QByteArray out;
    for (const char c : data)
        if (c >= 0x20 && c < 0x7f)
            out += c;
    return out;
}

} // namespace

// Sorts one line and stores what it holds. A named field changes only its own part of `record`,
// whereas a decoded MESG replaces the whole record.
CallerIdLine ReadCallerIdLine(const QByteArray& raw, CallerIdRecord& record) {
    const QByteArray line = raw.trimmed();
    if (line.compare("RING", Qt::CaseInsensitive) == 0)
        return CallerIdLine::Ring;
    const qsizetype eq = line.indexOf('=');
    // Covers both a line without '=' and one with nothing before it.
    if (eq <= 0)
        return CallerIdLine::Other;
    const QByteArray key = line.left(eq).trimmed().toUpper();
    // Trimming on both sides makes "NMBR = 5550100" and "NMBR=5550100" read alike.
    const QByteArray value = Printable(line.mid(eq + 1)).trimmed();
    if (key == "DATE") {
        record.date = QString::fromLatin1(value);
        return CallerIdLine::Field;
    }
    if (key == "TIME") {
        record.time = QString::fromLatin1(value);
        return CallerIdLine::Field;
    }
    if (key == "NMBR") {
        SetNumber(record, value);
        return CallerIdLine::Field;
    }
    if (key == "NAME") {
        SetName(record, value);
        return CallerIdLine::Field;
    }
    if (key == "MESG") {
        // A message that does not decode leaves `record` untouched and falls through to Other.
        if (auto decoded = DecodeCallerIdMessage(value)) {
            record = *decoded;
            return CallerIdLine::Message;
        }
    }
    return CallerIdLine::Other;
}

// Decodes a message given as hex digits: a type byte, a length byte, the body and a checksum byte.
// Any inconsistency yields nothing, so a damaged message never gives a half-filled record.
std::optional<CallerIdRecord> DecodeCallerIdMessage(const QByteArray& hex) {
    QByteArray digits;
    for (const char c : hex)
        if (QByteArrayView("0123456789abcdefABCDEF").contains(c))
            digits += c;
        else if (c != ' ')
            return std::nullopt;
    // An odd digit must be refused here, since fromHex would accept it and shift the bytes.
    if (digits.size() % 2 != 0)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(digits);
    if (bytes.size() < 3)
        return std::nullopt;
    const auto type = quint8(bytes[0]);
    const int length = quint8(bytes[1]);
    // The 3 stands for type, length and checksum: 80 03 02 01 35 45 has length 3 and 6 bytes in
    // all.
    if (bytes.size() != length + 3)
        return std::nullopt;
    quint8 sum = 0;
    for (const char c : bytes)
        sum = quint8(sum + quint8(c));
    // The checksum byte brings the sum of all bytes to zero modulo 256. In 80 03 02 01 35 45 the
    // first five add up to BB, and BB + 45 is 100, which leaves 0 in eight bits.
    if (sum != 0)
        return std::nullopt;
    const QByteArray body = bytes.mid(2, length);
    CallerIdRecord r;
    // This type has a fixed layout: eight characters of date and time, then the number. With
    // exactly eight, SetNumber is not called and the record stays without a number.
    if (type == 0x04) {
        if (body.size() < 8)
            return std::nullopt;
        SetDateTime(r, body.left(8));
        if (body.size() > 8)
            SetNumber(r, Printable(body.mid(8)));
        return r;
    }
    if (type != 0x80)
        return std::nullopt;
    // Walks over blocks of a parameter byte, a size byte and the data. For the body 02 01 35 the
    // data is "5", and i moves from 0 to 3, the end.
    for (qsizetype i = 0; i < body.size();) {
        if (i + 2 > body.size())
            return std::nullopt;
        const auto param = quint8(body[i]);
        const int size = quint8(body[i + 1]);
        // Checked before mid(), which would silently return a shorter piece for a size running
        // past the body.
        if (i + 2 + size > body.size())
            return std::nullopt;
        const QByteArray data = body.mid(i + 2, size);
        switch (param) {
        case 0x01:
            SetDateTime(r, data);
            break;
        case 0x02:
            SetNumber(r, Printable(data));
            break;
        case 0x04:
            SetNumber(r, Printable(data));
            break; // the reason the number is absent: "O" or "P"
        case 0x07:
            SetName(r, Printable(data));
            break;
        case 0x08:
            SetName(r, Printable(data));
            break;
        default:
            break; // other parameters (call type, redirection) tell the desk nothing
        }
        // Unknown parameters are stepped over by their size as well, so those after them are still
        // read.
        i += 2 + size;
    }
    return r;
}

Ring RingFromCallerId(const CallerIdRecord& record, const QDateTime& at) {
    Ring r;
    r.number = record.hasNumber ? record.number : QString();
    // Without a number field the kind is Given with an empty number, so a reader has to look at
    // both.
    r.kind = record.hasNumber ? record.numberKind : RingNumberKind::Given;
    r.name = record.name;
    r.source = RingSource::Modem;
    r.at = at;
    return r;
}

CallerIdMonitor::CallerIdMonitor(QObject* parent) : QObject(parent) {
    for (QTimer* t : {&answer_, &settle_, &callOver_})
        t->setSingleShot(true);
    answer_.setInterval(AnswerMs);
    settle_.setInterval(SettleMs);
    callOver_.setInterval(CallOverMs);
    connect(&answer_, &QTimer::timeout, this, [this] { Fail(devices::NoModemText(portName_)); });
    // Runs when no further field has come for SettleMs: a report lacking some fields is announced
    // as it stands.
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (!record_.Empty() && !announced_)
            Announce();
    });
    connect(&callOver_, &QTimer::timeout, this, &CallerIdMonitor::CallOver);
    devices::RegisterPortHolder(this);
}

CallerIdMonitor::~CallerIdMonitor() {
    devices::UnregisterPortHolder(this);
    Close();
}

// Stops first, so it can be called again to change the port or speed.
void CallerIdMonitor::Start(const QString& portName, const QString& speed) {
    Stop();
    portName_ = portName;
    speed_ = speed;
    Open();
}

void CallerIdMonitor::Stop() {
    Close();
    // Off, unlike GivenUp, makes a later TakeBack do nothing.
    phase_ = Phase::Off;
    portName_.clear();
}

QString CallerIdMonitor::HeldDevice() const {
    return port_ ? device_ : QString();
}

// Lends the port to other code. Port name and speed are kept for TakeBack, and a monitor that
// holds no port keeps its phase, so TakeBack cannot start one that was stopped or had failed.
void CallerIdMonitor::GiveUp() {
    if (!port_)
        return;
    Close();
    phase_ = Phase::GivenUp;
}

void CallerIdMonitor::TakeBack() {
    if (phase_ == Phase::GivenUp)
        Open();
}

void CallerIdMonitor::Open() {
    Close();
    port_ = devices::OpenComm(portName_);
    if (!port_) {
        Fail(CallerIdTexts::tr("Caller ID cannot be read: the port %1 cannot be opened.").arg(portName_));
        return;
    }
    device_ = devices::PortDevice(portName_);
    // Builds a settings text such as "COM3:9600,n,8,1"; any code but 0 is a failure.
    if (const int code = devices::ApplyCommSettings(*port_, portName_ + u':' + speed_ + QStringLiteral(",n,8,1"));
        code != 0) {
        Fail(devices::CommStateErrorText(code));
        return;
    }
    connect(port_.get(), &QSerialPort::readyRead, this, &CallerIdMonitor::ReadLines);
    // Whatever waited on the line belongs to no question of ours.
    port_->clear(QSerialPort::Input);
    Ask(0);
}

// Releases the port and forgets the current call, including a record not yet announced. The phase
// is left alone, so each caller sets its own afterwards.
void CallerIdMonitor::Close() {
    for (QTimer* t : {&answer_, &settle_, &callOver_})
        t->stop();
    if (port_) {
        // Disconnected before closing, so no late readyRead gets back into ReadLines.
        port_->disconnect(this);
        port_->close();
        port_.reset();
    }
    pending_.clear();
    record_ = {};
    rings_ = 0;
    announced_ = false;
}

// Sends one of the enabling commands and gives the modem AnswerMs to reply. The port must be open.
void CallerIdMonitor::Ask(int command) {
    command_ = command;
    phase_ = Phase::Asking;
    devices::WriteToPort(*port_, CallerIdCommands[command]);
    answer_.start();
}

void CallerIdMonitor::Fail(const QString& text) {
    // Closes before it signals, so whoever handles Trouble finds the port free and the phase
    // already Failed.
    Close();
    phase_ = Phase::Failed;
    Q_EMIT Trouble(text);
}

void CallerIdMonitor::ReadLines() {
    if (!port_)
        return;
    pending_ += port_->readAll();
    for (;;) {
        // Takes whichever of CR and LF comes first. "RING\r\n" gives "RING" and then an empty
        // line, which Line skips; an unfinished line waits in pending_ for the next read.
        const qsizetype end = pending_.indexOf('\r') >= 0 &&
                                      (pending_.indexOf('\n') < 0 || pending_.indexOf('\r') < pending_.indexOf('\n'))
                                  ? pending_.indexOf('\r')
                                  : pending_.indexOf('\n');
        if (end < 0)
            break;
        const QByteArray line = pending_.left(end);
        // Removed before Line runs, because Line can end in Close, which clears pending_.
        pending_.remove(0, end + 1);
        Line(line);
        // A line may have closed the port (a failed question).
        if (!port_)
            return;
    }
    // A modem that never ends a line must not grow this without bound.
    if (pending_.size() > 4096)
        pending_.clear();
}

void CallerIdMonitor::Line(const QByteArray& raw) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty())
        return;
    if (phase_ == Phase::Asking) {
        // Accepts the answer as a word or as a numeric result code. Other lines, such as an echo
        // of the command, are ignored while the answer timer keeps running.
        if (line == "OK" || line == "0") {
            answer_.stop();
            accepted_ = CallerIdCommands[command_].trimmed();
            phase_ = Phase::Listening;
            Q_EMIT Listening();
        } else if (line == "ERROR" || line == "4") {
            answer_.stop();
            // An ERROR moves on to the next command; only when the last one is refused does the
            // monitor fail.
            if (command_ + 1 < int(std::size(CallerIdCommands)))
                Ask(command_ + 1);
            else
                Fail(CallerIdTexts::tr("The modem on %1 does not report caller ID (it answered ERROR to %2 and %3).")
                         .arg(portName_, QString::fromLatin1(CallerIdCommands[0].trimmed()),
                              QString::fromLatin1(CallerIdCommands[1].trimmed())));
        }
        return;
    }
    if (phase_ != Phase::Listening)
        return;
    // Parsed into a copy, so a field that comes after the announcement can be dropped without
    // touching record_.
    CallerIdRecord next = record_;
    switch (ReadCallerIdLine(line, next)) {
    case CallerIdLine::Ring:
        ++rings_;
        callOver_.start();
        if (announced_)
            return;
        // A first ring with nothing reported waits, as the report may still follow it. The second
        // ring announces the call even without a number.
        if (!record_.Empty() || rings_ >= 2)
            Announce();
        return;
    case CallerIdLine::Field:
    case CallerIdLine::Message:
        if (announced_)
            return;
        record_ = next;
        callOver_.start();
        // A complete record goes out at once; otherwise each new field restarts the settle timer.
        if (record_.Complete())
            Announce();
        else
            settle_.start();
        return;
    case CallerIdLine::Other:
        return;
    }
}

void CallerIdMonitor::Announce() {
    settle_.stop();
    const Ring ring = RingFromCallerId(record_, QDateTime::currentDateTime());
    record_ = {};
    // Set before the signal, so later rings and fields of this call only return. The restarted
    // timer clears it once the line has been quiet for CallOverMs.
    announced_ = true;
    callOver_.start();
    Q_EMIT Rang(ring);
}

void CallerIdMonitor::CallOver() {
    // Fields that were never announced are sent now rather than lost; after that the next ring
    // counts as a new call.
    if (!record_.Empty() && !announced_)
        Announce();
    rings_ = 0;
    announced_ = false;
    record_ = {};
}

} // namespace callnote::calls
