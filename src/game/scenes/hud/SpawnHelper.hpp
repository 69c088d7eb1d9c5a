#pragma once
// The placement surface: the touches on the world view that no control of
// the interface took. Things listens and places the selected tool.

#include "engine/Input.hpp"
#include "engine/Node.hpp"
#include "engine/Signal.hpp"

namespace sprout::game {

class SpawnHelper : public engine::Node {
public:
    SpawnHelper() : Node("SpawnHelper") { set_input_handling(true); }
    engine::Signal<const engine::InputEvent&> touch;

protected:
    void _unhandled_input(const engine::InputEvent& event) override {
        if (event.is_touch()) touch.emit(event);
    }
};

}  // namespace sprout::game
