#pragma once
// The contract every thing of the world fulfils: a thing name that carries
// its kind, a position, isLoad, the stats record and its limits, a sprite,
// clips and overlap areas. The family classes derive from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <type_traits>

#include "engine/AnimationPlayer.hpp"
#include "engine/Node.hpp"
#include "engine/Overlap.hpp"
#include "engine/Sprite.hpp"
#include "engine/Timer.hpp"
#include "game/globals/KindInfo.hpp"
#include "game/globals/NameTest.hpp"
#include "game/globals/Params.hpp"

namespace sprout::game {

class Game;

class Thing : public engine::Node {
public:
    Game& game() const { return *game_; }
    const KindInfo& kind() const { return *kind_; }
    // The family of its behaviour class.
    Family family() const { return static_cast<Family>(class_tag() - 1); }
    bool is(std::string_view part) const { return name_has(name(), part); }
    // The same test for a part asked about on every step.
    bool is(Part part) const { return parts_.has(part); }
    const PartSet& parts() const { return parts_; }
    // Equal names have equal hashes: a search for a name compares these first.
    std::size_t name_hash() const { return name_hash_; }
    bool same_name(const Thing& other) const { return name_hash_ == other.name_hash_ && name() == other.name(); }
    bool is_flier() const { return is(Part::Creature_Bee) || is(Part::Creature_Butterfly); }
    bool is_zombie() const { return is(Part::Creature_Zombie); }
    bool is_human() const { return is(Part::Creature_Human); }

    bool isLoad = false;
    Params params;
    double max_hp = 0.0;
    double max_stamina = 0.0;

    // Nothing a thing draws reaches kDrawReach beyond where it stands.
    bool outside_view(const engine::Rect& view) const override;
    // The first child whose name contains "Sprite"; held until a child joins,
    // leaves or is renamed.
    engine::Sprite* sprite() const;
    engine::AnimationPlayer* animation() const { return animation_; }
    engine::Area* area(std::string_view name) const;
    engine::Timer* timer(std::string_view name) const;

    // The clip that plays, or empty.
    std::string_view clip() const { return animation_ ? animation_->current() : std::string_view{}; }
    void play(std::string_view clip_name);
    void stop_clip();

    // The hurt and death reactions; the caller lowers "hp" itself.
    virtual void _damage() {}
    virtual void _death() {}
    // The time of day moved on (every 40 game minutes): creatures, plants
    // and buildings take its shade. Things calls it for its family layers.
    virtual void _on_HUD_signal_change_things_modulate() { tint_by_datetime(); }

    // Removed from its layer at the end of the frame. One that has left the
    // world already (a reset, or freed beside the thing asking) is on its
    // way out: a leave heard of it may ask again.
    void remove_at_frame_end() {
        if (is_inside_tree()) queue_free();
    }

protected:
    // `own` is the family of the class being made (its kFamily).
    Thing(Game& game, const KindInfo& kind, Family own);
    // Tint the sprite by the time of day.
    void tint_by_datetime();
    void _ready() override;
    // Called when a clip of the sprite ends, with its name.
    virtual void _on_clip_finished(std::string_view /*clip*/) {}
    void _renamed() override {
        parts_ = PartSet(name());
        name_hash_ = std::hash<std::string_view>{}(name());
    }

private:
    Game* game_;
    const KindInfo* kind_;
    PartSet parts_;
    std::size_t name_hash_;
    engine::AnimationPlayer* animation_ = nullptr;
    mutable engine::Sprite* sprite_ = nullptr;
    mutable std::uint64_t sprite_edits_ = UINT64_MAX;  // child_edits() when sprite_ was found
};

// The class tag of a thing's node: 1 + its family.
constexpr std::uint8_t thing_tag(Family family) { return static_cast<std::uint8_t>(static_cast<int>(family) + 1); }

// The thing a node is, or null, without a cast: only things carry a tag.
inline Thing* as_thing(engine::Node* node) {
    return node && node->class_tag() != 0 ? static_cast<Thing*>(node) : nullptr;
}
inline const Thing* as_thing(const engine::Node* node) { return as_thing(const_cast<engine::Node*>(node)); }

// The node as a family's class (T: Creature, Nature, ...; Thing: any), or null.
template <class T>
T* as(engine::Node* node) {
    if constexpr (std::is_same_v<T, Thing>) {
        return as_thing(node);
    } else {
        return node && node->class_tag() == thing_tag(T::kFamily) ? static_cast<T*>(node) : nullptr;
    }
}
template <class T>
const T* as(const engine::Node* node) {
    return as<T>(const_cast<engine::Node*>(node));
}

}  // namespace sprout::game
