#pragma once
// The first-launch guide: with no save and no autosave, three steps shown
// one after another at the top of the screen, each done by doing it: pick
// a tool, tap the ground with it, drag or zoom the view. Once the last is
// done the preferences remember it and the guide never shows again (the
// save never holds it, so a reset does not bring it back).

#include <optional>
#include <string_view>

#include "engine/CanvasItem.hpp"
#include "engine/Input.hpp"

namespace sprout::game {

class Game;

enum class GuideStep { pick_tool, tap_ground, look_around };

inline constexpr const char* kGuideDoneKey = "guide_done";

class Guide : public engine::CanvasItem {
public:
    explicit Guide(Game& game);

    std::optional<GuideStep> step() const { return step_; }
    static std::string_view step_name(GuideStep step);
    static std::string_view text_key(GuideStep step);

    void draw(engine::DrawContext& ctx) const override;

protected:
    void _ready() override;
    void _real_time_process(double real_dt) override;
    void _input(const engine::InputEvent& event) override;

private:
    void on_world_touch(const engine::InputEvent& event);
    void begin(GuideStep step);
    void finish();

    Game* game_;
    std::optional<GuideStep> step_;
    // How far fingers dragged, and the zoom, since the last step began.
    double dragged_ = 0.0;
    double zoom_at_ = 0.0;
};

}  // namespace sprout::game
