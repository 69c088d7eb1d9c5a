#pragma once
// The container of every thing: six layers in depth order, the spawner that
// brings things in, and as direct children the effects and arrows alive.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"
#include "engine/Node.hpp"
#include "engine/Random.hpp"
#include "engine/Timer.hpp"
#include "game/globals/GlobalData.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/FamilyLayer.hpp"

namespace sprout::game {

class Game;
struct KindInfo;

enum class Layer { Specials_Behind, Buildings_Behind, Creatures, Natures, Buildings_Front, Specials_Front };

inline constexpr std::array<const char*, 6> kLayerNames = {"Specials_Behind", "Buildings_Behind", "Creatures",
                                                           "Natures",         "Buildings_Front",  "Specials_Front"};

class Things : public engine::Node {
public:
    explicit Things(Game& game);

    engine::Node& layer(Layer which) const { return *layers_[static_cast<std::size_t>(which)]; }
    // A layer's things of one family (T: Creature, ...; Thing: all), as that class.
    template <class T>
    FamilyLayer<T> of(Layer which) const {
        return FamilyLayer<T>(layer(which));
    }
    // The children of a layer whose names contain a part, in child order,
    // as GlobalUtils::things_named finds them. Searched again only once the
    // layer's children have changed: every door counts the zombies and every
    // walking human picks one, so a busy world would search its crowd many
    // times a frame. Valid until the layer next changes.
    const std::vector<engine::Node*>& named(Layer which, Part part);

    // A new thing of a kind, at a point (none for the UFO, which keeps its own).
    void spawn_new(std::string_view kind_name, std::optional<engine::Vec2> point = {});
    void spawn(std::string_view kind_name, engine::Vec2 point) { spawn_new(kind_name, point); }
    // A thing rebuilt from a saved record, checked field by field.
    void spawn_saved(const Json& record);
    void _spawn_random_drop(std::string_view kind_name, double x, double y);
    bool _set_random_flip();

    void _load_things();

    // Placement: a touch press on the world places the selected tool there.
    void _on_SpawnHelper_touch(const engine::InputEvent& event);
    engine::Vec2 touch_pos{};  // the last placement point, world units
    void all_check_env();
    // The time of day's shade to every creature, plant and building.
    void tint_families();
    // The same after a drop changed one column, given the tile map's version
    // before the change: see Things.cpp.
    void check_env_after_drop(int col, std::uint64_t tiles_before);

    // The world director: every 3 seconds of game time, four chances.
    void _on_CommonTimer_timeout();
    void _build_building();
    void _spawn_nature();
    void _spawn_carnivore();
    void _spawn_zombie();

    // Reseeded from the clock, mixed with its own state.
    engine::Random& random() { return random_; }
    void reseed();

    // The kind a saved name or a requested name resolves to, or null.
    static const KindInfo* resolve_saved(std::string_view saved_name);
    static const KindInfo* resolve_new(std::string_view kind_name);
    // Every kind name resolve_new takes, in its order.
    static std::vector<std::string_view> new_kind_names();
    // Where a new thing of a kind lives: effects go to Things itself.
    engine::Node* layer_for_new(std::string_view kind_name);
    // Where a rebuilt thing lives, by its saved name; null when no layer takes it.
    engine::Node* layer_for_saved(std::string_view saved_name);

protected:
    void _ready() override;

private:
    // The plants `asked` picks whose check would act, then each one's check.
    template <class Asked>
    void check_plants(Asked&& asked);
    // A whole-number draw in [from, to] after a fresh reseed.
    std::int64_t roll(std::int64_t from, std::int64_t to);

    struct Found {
        Layer layer;
        Part part;
        std::uint64_t edits;  // the layer's child_edits when searched
        std::vector<engine::Node*> nodes;
    };
    std::vector<Found> found_;
    // The tile map's version when every plant was last checked.
    std::uint64_t checked_tiles_ = UINT64_MAX;

    Game* game_;
    std::array<engine::Node*, 6> layers_{};
    engine::Timer* common_timer_ = nullptr;
    engine::Random random_;
};

}  // namespace sprout::game
