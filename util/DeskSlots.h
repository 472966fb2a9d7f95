#pragma once

// What one message desk holds beside its state and settings: its mail service, its stores, its open
// windows. Each kind is declared by the layer it belongs to and looked up here by its type, so a lower
// layer keeps its own piece of the desk without knowing the desk (app::DeskState holds one of these).
// A piece is made on first use and destroyed with the desk, the last made first. One user-interface
// thread; no locks.

#include <cstddef>
#include <memory>
#include <vector>

namespace callnote::util {

class DeskSlots {
public:
    DeskSlots() = default;
    DeskSlots(const DeskSlots&) = delete;
    DeskSlots& operator=(const DeskSlots&) = delete;
    ~DeskSlots() { Clear(); }

    // This desk's T, value-initialised on first use.
    template <class T> T& Get() {
        const std::size_t i = IndexOf<T>();
        if (i >= slots_.size())
            slots_.resize(i + 1);
        std::unique_ptr<Slot>& slot = slots_[i];
        if (!slot) {
            slot = std::make_unique<Held<T>>();
            made_.push_back(i);
        }
        return static_cast<Held<T>&>(*slot).value;
    }

    // The desk these slots belong to, for the layer that knows desks (app::CurrentDesk finds the current
    // desk through the current slots, so that the two are never out of step); null for the program's
    // own slots kept here.
    void* Owner() const { return owner_; }
    void SetOwner(void* owner) { owner_ = owner; }

    // Destroys every piece, the last made first (a window made after a store may still use it).
    void Clear() {
        while (!made_.empty()) {
            const std::size_t i = made_.back();
            made_.pop_back();
            slots_[i].reset();
        }
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct Held final : Slot { T value{}; };

    static std::size_t NextIndex();
    // One index per type for the whole process: a numbering of kinds, not a piece of any desk.
    template <class T> static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::size_t> made_;
    void* owner_ = nullptr;
};

// The current desk's slots: the one record of which desk is current (app::UseDesk sets it, and
// app::CurrentDesk() is the owner of these slots). nullptr goes back to the program's own desk, whose
// slots are kept here rather than in app so that a routine of a lower layer finds them whatever has run
// before it.
DeskSlots& CurrentDeskSlots();
void UseDeskSlots(DeskSlots* slots);

// CurrentDeskSlots().Get<T>()
template <class T> T& DeskSlot() {
    return CurrentDeskSlots().Get<T>();
}

} // namespace callnote::util
