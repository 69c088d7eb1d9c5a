/*
 * Adds the inspect card, the population counts, the guide's step and the playing ambience to the
 * caller's object. dump_panels writes the four keys each time and uses null for a card, step or
 * ambience that isn't there, so a reader tests the value and not the key.
 */
#include "app/Dump.hpp"

#include "game/Game.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Ambience.hpp"
#include "game/scenes/hud/Guide.hpp"
#include "game/scenes/hud/Inspector.hpp"
#include "game/scenes/hud/Population.hpp"

namespace sprout::app {

namespace {

struct BarName {
    std::string_view key;
    const char* field;
};
// The fields are fixed names, not translated texts, so they stay the same whatever the language.
constexpr BarName kBarNames[] = {
    {"CARD_HP", "hp"}, {"CARD_STAMINA", "stamina"}, {"CARD_AGE", "age"}, {"CARD_NEXT_STAGE", "next_stage"}};

const char* bar_field(std::string_view key) {
    for (const BarName& row : kBarNames) {
        if (row.key == key) return row.field;
    }
    return "unknown";
}

// Which bar fields appear depends on the card: a CARD_HP bar with value 30 and full 40 becomes
// "hp": [30, 40], and a bar the card lacks has no field. kind is translated, so it changes with
// the language.
Json inspect_object(game::Game& g) {
    const std::optional<game::InspectCard> card = g.world.hud->inspector().card();
    if (!card) return nullptr;
    Json out = Json::object();
    out["name"] = card->name;
    out["kind"] = g.strings.tr(card->kind_key);
    for (const game::CardBar& bar : card->bars) out[bar_field(bar.key)] = Json::array({bar.value, bar.full});
    out["doing"] = card->doing_key.empty() ? Json(nullptr) : Json(std::string(card->doing_key));
    out["target"] = card->target_name.empty() ? Json(nullptr) : Json(card->target_name);
    out["infected"] = card->infected;
    return out;
}

Json population_object(const game::Population& p) {
    const game::PopulationCounts now = p.counts();
    return Json{{"creatures", now[game::PopulationFamily::creatures]},
                {"plants", now[game::PopulationFamily::plants]},
                {"buildings", now[game::PopulationFamily::buildings]},
                {"samples", p.history().size()},
                {"open", p.panel_open()}};
}

}  // namespace

void dump_panels(game::Game& g, Json& out) {
    out["inspect"] = inspect_object(g);
    out["population"] = population_object(g.world.hud->population());
    const std::optional<game::GuideStep> step = g.world.hud->guide().step();
    out["guide"] = step ? Json(std::string(game::Guide::step_name(*step))) : Json(nullptr);
    // The node is looked up by name and may be missing; dynamic_cast of null gives null, so the
    // test below covers that case too.
    const auto* ambience = dynamic_cast<const game::Ambience*>(g.world.root->find_child_named("Ambience"));
    out["ambience"] = ambience && !ambience->playing().empty() ? Json(std::string(ambience->playing())) : Json(nullptr);
}

}  // namespace sprout::app
