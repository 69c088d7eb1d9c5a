#pragma once
// The contract every thing of the world fulfils: a thing name that carries
// its kind, a position, isLoad, the stats record and its limits, a sprite,
// clips and overlap areas. The family classes derive from it.

#include <cstdint>
#include <string>
#include <string_view>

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
    // The name tests the frame asks every thing, answered when it is named.
    bool is_flier() const { return flier_; }
    bool is_zombie() const { return zombie_; }
    bool is_human() const { return human_; }
    // Which words of the targeting table the name contains.
    std::uint64_t targeting_marks() const { return targeting_marks_; }

    bool isLoad = false;
    Params params;
    double max_hp = 0.0;
    double max_stamina = 0.0;

    // The first child whose name contains "Sprite".
    // Nothing a thing draws reaches kDrawReach beyond where it stands.
    bool outside_view(const engine::Rect& view) const override;
    engine::Sprite* sprite() const;
    engine::AnimationPlayer* animation() const { return animation_; }
    engine::Area* area(std::string_view name) const;
    engine::Timer* timer(std::string_view name) const;

    // The clip that plays, or empty. Every clip starts, stops and ends
    // through the thing, which keeps its name at hand.
    std::string_view clip() const { return clip_; }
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
    void _renamed() override;
    // Called when a clip of the sprite ends, with its name.
    virtual void _on_clip_finished(std::string_view /*clip*/) {}

private:
    friend class GlobalScene;
    Game* game_;
    const KindInfo* kind_;
    engine::AnimationPlayer* animation_ = nullptr;
    std::string_view clip_;
    bool flier_ = false;
    bool zombie_ = false;
    bool human_ = false;
    std::uint64_t targeting_marks_ = 0;
    // The sprite as last found, and the children it was found among.
    mutable engine::Sprite* sprite_ = nullptr;
    mutable std::uint64_t sprite_stamp_ = 0;
};

}  // namespace sprout::game
