#pragma once
// The window's place between launches, under "window" in the player's
// preferences: {"x", "y", "w", "h", "fullscreen"}. A missing or malformed
// entry is no place (the window opens centred at its start size).

#include <optional>
#include <utility>

#include "game/globals/Preferences.hpp"
#include "platform/WindowPlace.hpp"

namespace sprout::app {

std::optional<platform::WindowPlace> place_from_json(const game::Json& entry);
game::Json place_to_json(const platform::WindowPlace& place);

// The place kept last time; a --window-size given now replaces its size.
std::optional<platform::WindowPlace> window_place(const game::Preferences& prefs,
                                                  std::optional<std::pair<int, int>> size_asked);
// Kept only when it changed, so a launch that moved nothing writes nothing.
void keep_window_place(game::Preferences& prefs, const platform::WindowPlace& place);

}  // namespace sprout::app
