/*
 * Joins the family tables into one constant array at compile time and builds things from its rows.
 * For a given row, instance picks the behaviour class by family, then hangs on the new object the
 * parts the row asks for: sprite, areas, emitter and timers. The caller owns the finished thing.
 * The sprite sheet is only pointed to, so it must outlive the scene.
 */
#include "game/GlobalScene.hpp"

#include <algorithm>
#include <array>

#include "engine/AnimationPlayer.hpp"
#include "engine/Particles.hpp"
#include "game/Game.hpp"
#include "game/scenes/buildings/Building.hpp"
#include "game/scenes/buildings/BuildingKinds.hpp"
#include "game/scenes/buildings/Light.hpp"
#include "game/scenes/clouds/Cloud.hpp"
#include "game/scenes/clouds/CloudKinds.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/creatures/CreatureKinds.hpp"
#include "game/scenes/effects/Effect.hpp"
#include "game/scenes/effects/EffectKinds.hpp"
#include "game/scenes/missiles/Missile.hpp"
#include "game/scenes/missiles/MissileKinds.hpp"
#include "game/scenes/natures/Nature.hpp"
#include "game/scenes/natures/NatureKinds.hpp"
#include "game/scenes/specials/Special.hpp"
#include "game/scenes/specials/SpecialKinds.hpp"

namespace sprout::game {

namespace {

template <std::size_t... N>
constexpr auto gather(const KindInfo (&... families)[N]) {
    // The fold adds up the table lengths, so there is exactly one slot per row: tables of 2 and 3
    // rows would give an array of 5.
    std::array<KindInfo, (N + ...)> out{};
    // Each copy returns the end of what it wrote and the comma fold runs left to right, so the
    // next family starts where the last one stopped.
    auto at = out.begin();
    ((at = std::copy(std::begin(families), std::end(families), at)), ...);
    return out;
}

// The catalogue order: family by family.
constexpr auto kKinds = gather(kCloudKinds, kCreatureKinds, kNatureKinds, kBuildingKinds, kMissileKinds,
                               kSpecialKinds, kEffectKinds);
// A row added to or taken from a family table stops the build here until this count is changed
// with it.
static_assert(kKinds.size() == 72);

std::unique_ptr<Thing> make_family_object(Game& game, const KindInfo& kind) {
    switch (kind.family) {
        case Family::Cloud: return std::make_unique<Cloud>(game, kind);
        case Family::Creature: return std::make_unique<Creature>(game, kind);
        case Family::Nature: return std::make_unique<Nature>(game, kind);
        case Family::Building: return std::make_unique<Building>(game, kind);
        case Family::Missile: return std::make_unique<Missile>(game, kind);
        case Family::Special: return std::make_unique<Special>(game, kind);
        case Family::Effect: return std::make_unique<Effect>(game, kind);
    }
    // The caller uses the result directly, so a family that appears in a table needs its own case
    // above.
    return nullptr;
}

void add_sprite(Thing& thing, const engine::SpriteSheetData& sheet, const KindInfo& kind) {
    auto* sprite = thing.add(std::make_unique<engine::Sprite>("Sprite", &sheet, sheet.find_sprite(kind.name)));
    // Image index 0 counts as a lights image and a negative index means none. The data pointer is
    // tested first because it may be null.
    if (sprite->data() && sprite->data()->lights_image >= 0) {
        auto light = std::make_unique<Light>("Light", sprite);
        light->visible = false;
        thing.add_child(std::move(light));
    }
    if (kind.has_clips) thing.add_child(std::make_unique<engine::AnimationPlayer>("AnimationPlayer", sprite));
}

void add_emitter(Thing& thing, const engine::SpriteSheetData& sheet, const EmitterRow& row) {
    auto emitter = std::make_unique<engine::ParticleEmitter>(std::string(row.name), row.settings, &sheet,
                                                             sheet.find_sprite(row.image));
    emitter->position = row.at;
    thing.add_child(std::move(emitter));
}

}  // namespace

std::span<const KindInfo> GlobalScene::kinds() { return kKinds; }

// Exact match by linear search, nullptr when no kind has the name. The pointer leads into the
// constant table, so it stays valid for the whole run.
const KindInfo* GlobalScene::find(std::string_view kind_name) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.name == kind_name; });
    return it == kKinds.end() ? nullptr : &*it;
}

std::unique_ptr<Thing> GlobalScene::instance(Game& game, const KindInfo& kind) const {
    std::unique_ptr<Thing> thing = make_family_object(game, kind);
    if (kind.has_sprite) add_sprite(*thing, *sheet_, kind);
    for (const AreaRow& area : kind.areas) {
        // Any box value other than body takes the kind's reach rectangle.
        const engine::Rect box = area.box == Box::body ? kind.body : kind.reach;
        thing->add_child(std::make_unique<engine::Area>(std::string(area.name), box));
    }
    if (kind.emitter) add_emitter(*thing, *sheet_, *kind.emitter);
    for (const TimerRow& t : kind.timers) {
        thing->add_child(std::make_unique<engine::Timer>(std::string(t.name), t.seconds));
    }
    return thing;
}

}  // namespace sprout::game
