#pragma once

// One serial port, two users: a listener that keeps a port open for as long as the program runs (the
// modem's caller ID) gives it up while a command that needs it for a moment (the dialler) has it, and
// takes it back after. A device file opens once at a time, so the dial would otherwise find it in use.

#include <QString>

namespace callnote::devices {

class SharedPortHolder {
public:
    virtual ~SharedPortHolder() = default;
    // The device file held ("/dev/ttyUSB0"); empty while none.
    virtual QString HeldDevice() const = 0;
    // Closes the port now; TakeBack opens it again.
    virtual void GiveUp() = 0;
    virtual void TakeBack() = 0;
};

// A holder is known from its registration until it unregisters (its destructor must). Process-wide: a
// device file is the computer's, whichever desk holds it.
void RegisterPortHolder(SharedPortHolder* holder);
void UnregisterPortHolder(SharedPortHolder* holder);

// For its lifetime, every holder of the device behind `portName` ("Com1") has given it up; they take it
// back when it ends, in the order they gave it up.
class PortBorrow {
public:
    explicit PortBorrow(const QString& portName);
    ~PortBorrow();
    PortBorrow(const PortBorrow&) = delete;
    PortBorrow& operator=(const PortBorrow&) = delete;

    // How many holders gave the port up for this borrow.
    int GivenUp() const;

private:
    QString device_;
    int count_ = 0;
};

} // namespace callnote::devices
