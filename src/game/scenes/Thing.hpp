#pragma once
// The contract every thing of the world fulfils: a thing name that carries
// its kind, a position, isLoad, the stats record and its limits, a sprite,
// clips and overlap areas. The family classes derive from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <typeinfo>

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
    Thing(Game& game, const KindInfo& kind);

    Game& game() const { return *game_; }
    const KindInfo& kind() const { return *kind_; }
    Family family() const { return kind_->family; }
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

    // Removed from its layer at the end of the frame.
    void remove_at_frame_end() { queue_free(); }

protected:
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

// dynamic_cast<T*>, answered at once for a node of exactly class T: a walk
// over a layer of plants or creatures casts thousands of nodes.
template <class T>
T* exactly_or_cast(engine::Node* node) {
    if (node && typeid(*node) == typeid(T)) return static_cast<T*>(node);
    return dynamic_cast<T*>(node);
}

}  // namespace sprout::game
