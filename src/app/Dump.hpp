#pragma once
// The state of a running game as one JSON object, for tests and tools.
// Keys only grow; none ever changes meaning.

#include <nlohmann/json.hpp>

namespace sprout::game {
class Game;
}

namespace sprout::app {

using Json = nlohmann::ordered_json;

// `sounds` are the cues played since the previous dump.
Json dump_state(game::Game& game, const std::vector<std::string>& sounds);
// The interface's state: sound, review, released creatures, adverts, pages, language.
void dump_interface(game::Game& game, Json& out);
// What the player opened to look at the world: the inspect card, the
// population panel and the first-launch guide.
void dump_panels(game::Game& game, Json& out);

}  // namespace sprout::app
