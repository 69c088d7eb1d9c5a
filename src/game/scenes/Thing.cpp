/*
 * Gives every thing in the world its shared behaviour: finding its sprite, areas and timers among
 * its children, playing clips, taking the tint of the hour and telling whether it is out of view.
 * The parts are looked up by name or type, so a thing without one of them gets null, and the calls
 * for clips and tint then do nothing.
 */
#include "game/scenes/Thing.hpp"

#include "game/Game.hpp"
#include "game/scenes/AreaBits.hpp"

namespace sprout::game {

Thing::Thing(Game& game, const KindInfo& kind, Family own)
    : Node(std::string(kind.name)),
      game_(&game),
      kind_(&kind),
      parts_(kind.name),
      name_hash_(std::hash<std::string_view>{}(kind.name)) {
    class_tag_ = thing_tag(own);
}

namespace {
// Past the widest sprite in any pose, a building's lights, flames and dust.
constexpr double kDrawReach = 600.0;
}  // namespace

// Only the position is tested, not the size: with the view's left edge at 0, a thing at x = -600
// still counts as in view and one at -601 does not.
bool Thing::outside_view(const engine::Rect& view) const {
    const engine::Vec2 p = global_position();
    return p.x < view.left() - kDrawReach || p.x > view.right() + kDrawReach || p.y < view.top() - kDrawReach ||
           p.y > view.bottom() + kDrawReach;
}

// Asked for by every flip, tint and save record.
engine::Sprite* Thing::sprite() const {
    // The search runs again only after child_edits() has changed. A missing sprite is remembered
    // in the same way.
    if (sprite_edits_ != child_edits()) {
        sprite_ = dynamic_cast<engine::Sprite*>(find_child_containing("Sprite"));
        sprite_edits_ = child_edits();
    }
    return sprite_;
}

engine::Area* Thing::area(std::string_view area_name) const {
    return dynamic_cast<engine::Area*>(find_child_named(area_name));
}

engine::Timer* Thing::timer(std::string_view timer_name) const {
    return dynamic_cast<engine::Timer*>(find_child_named(timer_name));
}

void Thing::play(std::string_view clip_name) {
    if (animation_) animation_->play(clip_name);
}

void Thing::stop_clip() {
    if (animation_) animation_->stop();
}

void Thing::tint_by_datetime() {
    if (engine::Sprite* s = sprite()) game_->utils.change_modulate_by_datetime(*s);
}

void Thing::_ready() {
    apply_area_bits(*this);
    animation_ = find_child_of_type<engine::AnimationPlayer>();
    if (animation_) {
        animation_->animation_finished.connect(id(), [this](std::string_view clip_name) { _on_clip_finished(clip_name); });
    }
}

}  // namespace sprout::game
