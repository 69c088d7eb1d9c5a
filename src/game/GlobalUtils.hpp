#pragma once
// Shared operations on the world: naming, finding, counting and emptying,
// the clock text, the day tint and the world reset.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/Random.hpp"

namespace sprout::engine {
class CanvasItem;
}

namespace sprout::game {

class Game;

// The naming generator's fixed seed: every run draws the same numbers.
inline constexpr std::uint64_t kNamingSeed = 20240611;

class GlobalUtils {
public:
    explicit GlobalUtils(Game& game);

    std::string create_unique_name(std::string_view prototype_name);
    static engine::Node* get_node_from_name(const engine::Node& parent, std::string_view part);
    void remove_all_children_node(engine::Node& node);
    int get_number_of_thing(std::string_view text) const;

    static std::string format_time(std::int64_t n);
    static double day_shade(double datetime);
    // Tints one drawable by the time of day (see day_shade).
    void change_modulate_by_datetime(engine::CanvasItem& drawable) const;
    void change_modulate_by_datetime(std::string_view drawable_name, engine::Color& tint) const;

    void reset_game_data();
    // "Continue from autosave": the autosave's world in place of this one, as
    // a reset followed by a start on that file would leave it. False, with
    // the world untouched and one line logged, when there is no readable
    // autosave. The rebuilt things join at the end of the frame.
    bool continue_from_autosave();
    void all_check_env();

    // The things of a layer whose names contain `part`, in child order.
    static std::vector<engine::Node*> things_named(const engine::Node& layer, std::string_view part);

private:
    Game* game_;
    engine::Random naming_;
};

}  // namespace sprout::game
