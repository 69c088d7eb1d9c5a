#pragma once
// What SDL knows of the machine that the app needs before any window opens,
// so the app itself never includes SDL.

#include <string>

namespace sprout::platform {

// The assets folder beside the program.
std::string asset_dir();
// "Linux", "Android", ...
std::string host_os_name();
// Tells SDL that main() is the app's own entry point.
void set_main_ready();

}  // namespace sprout::platform
