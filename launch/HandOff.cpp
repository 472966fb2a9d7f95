/*
 * Receives texts from other copies through a local receiver and a bus topic, and passes both on as
 * the same CommandReceived signal. Open publishes the process id in the PokeHWND setting so that
 * others can find the receiver, and Close withdraws it. ParseHandOffText turns a received text
 * into an action.
 */
#include "launch/HandOff.h"

#include "app/Settings.h"
#include "platform/handoff/CallsTopic.h"
#include "platform/handoff/ExecuteTopic.h"
#include "platform/handoff/Receiver.h"

#include <unistd.h>

namespace callnote::launch {

HandOffCommand ParseHandOffText(const QString& text) {
    if (text.isEmpty())
        return {};
    switch (text.front().unicode()) {
    case '0':
        return {HandOffAction::Activate, {}};
    case '1':
        // An id needs at least two characters: "1AB" opens "AB", while "1A" only activates.
        if (text.size() >= 3)
            return {HandOffAction::ActivateAndOpen, text.mid(1)};
        return {HandOffAction::Activate, {}};
    case '7':
        return {HandOffAction::Fetch, {}};
    default:
        return {};
    }
}

HandOffChannel::HandOffChannel(QObject* parent) : QObject(parent) {}

HandOffChannel::~HandOffChannel() {
    Close();
}

bool HandOffChannel::Open() {
    Close();
    const qint64 pid = getpid();
    receiver_ = std::make_unique<platform::handoff::Receiver>(platform::handoff::ReceiverName(pid), app::ProgramTitle);
    // Connected before listening starts, so no early text goes unheard.
    connect(receiver_.get(), &platform::handoff::Receiver::TextReceived, this, &HandOffChannel::CommandReceived);
    const bool listening = receiver_->Listen();
    // A "0" tells other copies that there is no receiver to send to.
    app::WriteSetting(app::Keys::PokeHWND, listening ? QString::number(pid) : QStringLiteral("0"));
    topic_ = std::make_unique<platform::handoff::ExecuteTopic>();
    connect(topic_.get(), &platform::handoff::ExecuteTopic::ExecuteRequested, this, &HandOffChannel::CommandReceived);
    // The calls are served only where the name is this copy's: a second copy's object would never be reached.
    if (topic_->Register()) {
        calls_ = std::make_unique<platform::handoff::CallsTopic>();
        connect(calls_.get(), &platform::handoff::CallsTopic::RingRequested, this, &HandOffChannel::RingReceived);
        calls_->Register(topic_->Bus());
    }
    return listening;
}

// The receiver exists only after Open, so a repeated Close, or one without Open, leaves the
// setting alone.
void HandOffChannel::Close() {
    if (!receiver_)
        return;
    // The calls object was registered on the topic's bus, so it goes first.
    calls_.reset();
    topic_.reset();
    receiver_.reset();
    // Another copy may have put its own id there since; that one must stay.
    const int named = app::ReadSettingInt(app::Keys::PokeHWND, 0);
    if (named == getpid())
        app::WriteSetting(app::Keys::PokeHWND, QStringLiteral("0"));
}

qint64 HandOffChannel::Handle() const {
    return receiver_ && receiver_->IsListening() ? qint64(getpid()) : 0;
}

bool HandOffChannel::OnBus() const {
    return topic_ && topic_->IsRegistered();
}

} // namespace callnote::launch
