#pragma once
// Tap to inspect: with no tool selected, a tap (a press and release that
// does not drag) on a creature, plant or building opens a small card that
// follows it. A tap elsewhere closes it, and so does the thing leaving.
// It places nothing and takes no touch from anyone: it only listens.

#include <optional>
#include <string>

#include "engine/CanvasItem.hpp"
#include "engine/Input.hpp"
#include "engine/NodeRef.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/hud/InspectCard.hpp"

namespace sprout::game {

class Game;

class Inspector : public engine::CanvasItem {
public:
    explicit Inspector(Game& game);

    // The inspected thing, or null.
    Thing* inspected() const { return target_.get(); }
    // Its card as it reads now, or nothing.
    std::optional<InspectCard> card() const;
    void inspect(Thing* thing);
    // The creature, plant or building under a world point, creatures first.
    Thing* thing_at(engine::Vec2 world) const;
    // The card's rectangle on the screen (view units), while one is open.
    std::optional<engine::Rect> card_rect() const;

    void draw(engine::DrawContext& ctx) const override;

protected:
    void _ready() override;
    void _input(const engine::InputEvent& event) override;
    void _real_time_process(double real_dt) override;

private:
    void on_world_touch(const engine::InputEvent& event);
    void tapped(engine::Vec2 screen);

    Game* game_;
    engine::NodeRef<Thing> target_;
    bool pressing_ = false;
    engine::Vec2 press_at_{};
    double moved_ = 0.0;
};

}  // namespace sprout::game
