#pragma once
// What SDL knows of the machine that the app needs before any window opens,
// so the app itself never includes SDL.

#include <optional>
#include <string>
#include <vector>

namespace sprout::platform {

// The folder holding the game's assets, looked for in this order:
// $SPROUT_DATA_DIR, "assets" beside the program (the build tree), then
// "../share/sprout" from the program (an installed tree, wherever it was
// moved). Nothing when none holds them; `looked` then names every place tried.
std::optional<std::string> find_asset_dir(std::vector<std::string>& looked);
// "Linux", "Android", ...
std::string host_os_name();
// Tells SDL that main() is the app's own entry point.
void set_main_ready();
// The name the desktop knows the game's windows by (the X11 WM class and
// the Wayland app id), which its desktop entry names too. Before any window.
void set_app_id(const std::string& id);
// A message in a box of its own, for a player who started the game from a
// menu and sees no terminal; waits for OK. Nothing where there is no display.
void show_message(const std::string& title, const std::string& text);

}  // namespace sprout::platform
