#pragma once
// What the game tells the page around it: the first frame is up, the game
// has closed or cannot start; and what it asks of it: the viewport's size.

#include <string>
#include <utility>

namespace sprout::platform {

// CSS pixels of the page's viewport, which the canvas fills.
std::pair<int, int> viewport_size();
// Prints the time from navigation to now on the console, once.
void note_first_frame();
// The game has ended (Exit, or Esc with nothing open): the page offers to start it again.
void show_closed();
// The game cannot start (no window could be opened): the page says why.
void show_failed(const std::string& why);

}  // namespace sprout::platform
