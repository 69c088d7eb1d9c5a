#pragma once
// The game's own input events, in screen units of the view (600 high). Every
// front end turns its system's events into these; nothing else reaches the
// game.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.hpp"

namespace sprout::engine {

// Hover: a pointer moved with no button down (a mouse; never a touch screen).
enum class InputType : std::uint8_t { TouchPress, TouchDrag, TouchRelease, Wheel, Key, App, Hover };

enum class Key : std::uint8_t { unknown, t, escape, enter, p, space };

// What the system tells the app as a whole.
enum class AppEvent : std::uint8_t { none, background, quit };

struct InputEvent {
    InputType type = InputType::TouchPress;
    int index = 0;          // touch index: 0 for the first finger down, 1 for the second
    Vec2 position{};        // where, in view units
    Vec2 relative{};        // a drag's motion since that touch's last event
    double notches = 0.0;   // wheel: positive zooms in
    Key key = Key::unknown;
    AppEvent app = AppEvent::none;

    bool is_touch() const {
        return type == InputType::TouchPress || type == InputType::TouchDrag || type == InputType::TouchRelease;
    }
    bool has_position() const { return is_touch() || type == InputType::Wheel; }
};

// Events a front end collected since the last frame, taken in order.
class InputQueue {
public:
    void push(const InputEvent& e) { events_.push_back(e); }
    std::vector<InputEvent> take() {
        std::vector<InputEvent> out;
        out.swap(events_);
        return out;
    }
    bool empty() const { return events_.empty(); }

private:
    std::vector<InputEvent> events_;
};

// Gives each finger the lowest touch index that no other finger holds, so
// the first finger is 0 and the second 1, whatever ids the system uses.
class TouchSlots {
public:
    int press(std::int64_t finger) {
        if (auto it = slots_.find(finger); it != slots_.end()) return it->second;
        int index = 0;
        while (held(index)) ++index;
        slots_[finger] = index;
        return index;
    }
    // -1 for a finger that never pressed.
    int find(std::int64_t finger) const {
        const auto it = slots_.find(finger);
        return it == slots_.end() ? -1 : it->second;
    }
    int release(std::int64_t finger) {
        const int index = find(finger);
        slots_.erase(finger);
        return index;
    }

private:
    bool held(int index) const {
        for (const auto& entry : slots_) {
            if (entry.second == index) return true;
        }
        return false;
    }
    std::map<std::int64_t, int> slots_;
};

}  // namespace sprout::engine
