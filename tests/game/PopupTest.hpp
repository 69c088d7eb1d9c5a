#pragma once
// What the interface tests share: the HUD, its open pop-ups, presses through
// the driver and keys through the game's own input.

#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "engine/Input.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::testing {

using Names = std::vector<std::string>;

inline game::HUD& hud(TestWorld& w) { return *w.game().world.hud; }
inline Names popups(TestWorld& w) { return hud(w).open_popups(); }

// Presses each control named, in order, as the driver's `press` does.
inline void press(TestWorld& w, const std::string& names) {
    std::string script;
    std::istringstream in(names);
    for (std::string name; in >> name;) script += "press " + name + "\n";
    run_script(w, script);
}

inline void key(TestWorld& w, engine::Key k) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.key = k;
    w.game().input(e);
}

}  // namespace sprout::testing
