#pragma once
// The driver's `ad` command: plays an event of the simulated advertising
// service, as the service would (`ad loaded`, `ad fail CODE`, `ad reward`,
// `ad close`, and `ad watch`, a press of the video's close button).

#include <string>
#include <vector>

namespace sprout::game {
class Game;
}

namespace sprout::app {

void apply_ad_command(game::Game& game, const std::vector<std::string>& words, int line);

}  // namespace sprout::app
