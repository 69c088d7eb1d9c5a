/*
 * Carries out operations that span the world, reaching its layers, clock and data through the
 * Game, which must outlive this object. Things are found and counted by testing for a part of
 * their names. Tinting turns the data's datetime into a brightness and applies it to a colour.
 * Reset and continue both change the data first and only then have ground and sky set themselves
 * up again.
 */
#include "game/GlobalUtils.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/CanvasItem.hpp"
#include "game/Game.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/Things.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/globals/NameTest.hpp"

namespace sprout::game {

GlobalUtils::GlobalUtils(Game& game) : game_(&game), naming_(kNamingSeed) {}

// The clock parts are not padded: at 9:05:07 with the number 42, "Rock" becomes "Rock_957_42".
// Each call advances the seeded generator by one draw.
std::string GlobalUtils::create_unique_name(std::string_view prototype_name) {
    const engine::LocalTime t = game_->clock().local_time();
    const auto number = naming_.randi_range(0, 99999999);
    std::string name(prototype_name);
    name += '_';
    name += std::to_string(t.hour);
    name += std::to_string(t.minute);
    name += std::to_string(t.second);
    name += '_';
    name += std::to_string(number);
    return name;
}

engine::Node* GlobalUtils::get_node_from_name(const engine::Node& parent, std::string_view part) {
    return parent.find_child_containing(part);
}

void GlobalUtils::remove_all_children_node(engine::Node& node) {
    // Detaching shrinks the child list, so taking child 0 until none is left reaches every child,
    // where a rising index would skip some.
    while (node.child_count() > 0) {
        engine::Node* first = node.child(0);
        game_->tree.free_detached(first->detach());
    }
}

std::vector<engine::Node*> GlobalUtils::things_named(const engine::Node& layer, std::string_view part) {
    std::vector<engine::Node*> out;
    for (const auto& child : layer.children()) {
        if (name_has(child->name(), part)) out.push_back(child.get());
    }
    return out;
}

// The text both picks the layers and filters the names in them. A text with none of the three
// words below gives 0 whatever the world holds, and a missing layer counts as 0.
int GlobalUtils::get_number_of_thing(std::string_view text) const {
    auto count_in = [text](const engine::Node* layer) {
        if (!layer) return 0;
        const auto& things = layer->children();
        return static_cast<int>(std::count_if(things.begin(), things.end(),
                                              [text](const auto& c) { return name_has(c->name(), text); }));
    };
    const World& w = game_->world;
    int count = 0;
    if (name_has(text, "Creature")) count += count_in(w.creatures);
    if (name_has(text, "Nature")) count += count_in(w.natures);
    if (name_has(text, "Special_UFO")) count += count_in(w.specials_front);
    return count;
}

// Whole hours are dropped: 3725 leaves 125 after the hour, which gives "02 : 05".
std::string GlobalUtils::format_time(std::int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld : %02lld", static_cast<long long>((n % 3600) / 60),
                  static_cast<long long>(n % 60));
    return text;
}

double GlobalUtils::day_shade(double t) {
    // Rises from 0.5 at time 0 to 1.0 at half of kMidday, is held at 1.0 by the cap below, and
    // falls back to 0.5 at kMidnight.
    const double s = t <= kMidday ? t / kMidday + 0.5 : (kMidnight - t) / kMidday + 0.5;
    return std::min(s, 1.0);
}

void GlobalUtils::change_modulate_by_datetime(std::string_view drawable_name, engine::Color& tint) const {
    const double s = day_shade(game_->data.datetime());
    if (name_has(drawable_name, "Effect")) {
        // Works on whatever tint it has: the dust sets its colour first.
        tint = {tint.r - (1.0 - s), tint.g - (1.0 - s), tint.b - (1.0 - s), tint.a};
        return;
    }
    // Replaces the whole colour, alpha included, so repeating it changes nothing. The branch above
    // subtracts instead: a shade of 0.75 takes 0.25 off each channel on every call.
    tint = {s, s, s, 1.0};
}

void GlobalUtils::change_modulate_by_datetime(engine::CanvasItem& drawable) const {
    change_modulate_by_datetime(drawable.name(), drawable.modulate);
}

void GlobalUtils::reset_game_data() {
    World& w = game_->world;
    game_->data.reset();
    remove_all_children_node(*w.clouds);
    remove_all_children_node(*w.buildings_behind);
    remove_all_children_node(*w.creatures);
    remove_all_children_node(*w.natures);
    remove_all_children_node(*w.buildings_front);
    w.ground->_load_tiles();
    w.sky->_set_sky_color();
    w.sky->_set_star();
    w.ground->_set_modulate();
}

bool GlobalUtils::continue_from_autosave() {
    std::optional<Json> record = game_->data.read_autosave();
    if (!record) return false;
    reset_game_data();
    // Only keys present in the record are overwritten, so the reset must come first: a list the
    // record lacks then stays empty instead of keeping the old world's things.
    game_->data.take_record(std::move(*record));
    World& w = game_->world;
    w.ground->_load_tiles();
    w.things->_load_things();
    w.sky->_set_sky_color();
    w.sky->_set_star();
    w.ground->_set_modulate();
    return true;
}

void GlobalUtils::all_check_env() {
    game_->world.things->all_check_env();
}

}  // namespace sprout::game
