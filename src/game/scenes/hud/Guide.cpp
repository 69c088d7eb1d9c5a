/*
 * Leads a new player through the steps and draws the current one on a plate. `step_` holds the
 * whole state: while it is empty nothing is drawn and touches are ignored. `_ready` decides
 * whether to start at all; then the touch, per-frame and input handlers each watch for the act
 * that completes a step and call `begin` or `finish`.
 */
#include "game/scenes/hud/Guide.hpp"

#include <cmath>

#include "game/Game.hpp"
#include "game/globals/Palette.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/hud/GuideLayout.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Plate.hpp"

namespace sprout::game {

namespace {

struct StepRow {
    GuideStep step;
    std::string_view name;
    std::string_view key;
};
// `row_of` indexes this table by the enum's value, so the rows must keep the order of `GuideStep`.
constexpr StepRow kSteps[] = {
    {GuideStep::pick_tool, "pick_tool", "GUIDE_PICK_TOOL"},
    {GuideStep::tap_ground, "tap_ground", "GUIDE_TAP_GROUND"},
    {GuideStep::look_around, "look_around", "GUIDE_LOOK_AROUND"},
};

const StepRow& row_of(GuideStep step) { return kSteps[static_cast<int>(step)]; }

// A drag shorter than this is a tremble, not a look around.
constexpr double kDragged = 24.0;

void push_text(engine::DrawContext& ctx, engine::Vec2 at, std::string text, engine::Color color, double size) {
    engine::draw_text(ctx, at, std::move(text), color, size, 0.5);
}

}  // namespace

Guide::Guide(Game& game) : CanvasItem("Guide"), game_(&game) {}

std::string_view Guide::step_name(GuideStep step) { return row_of(step).name; }
std::string_view Guide::text_key(GuideStep step) { return row_of(step).key; }

void Guide::_ready() {
    // The stored value only has to be a boolean; even a stored false keeps the guide away.
    if (game_->preferences.get(kGuideDoneKey).is_boolean() || !game_->data.no_saved_world()) return;
    game_->world.hud->spawn_helper().touch.connect(id(), [this](const engine::InputEvent& e) { on_world_touch(e); });
    begin(GuideStep::pick_tool);
    set_real_time_processing(true);
    set_input_handling(true);
}

void Guide::begin(GuideStep step) {
    step_ = step;
    dragged_ = 0.0;
    // The camera joins after the interface: only the last step looks at it.
    if (step == GuideStep::look_around) zoom_at_ = game_->camera().zoom;
}

// The touch connection made in `_ready` remains, but with `step_` empty its handler returns at
// once.
void Guide::finish() {
    step_.reset();
    set_real_time_processing(false);
    set_input_handling(false);
    game_->preferences.set(kGuideDoneKey, true);
}

void Guide::on_world_touch(const engine::InputEvent& event) {
    // The press that places is the tap on the ground.
    if (step_ != GuideStep::tap_ground || event.type != engine::InputType::TouchPress) return;
    // A press with no tool chosen does not count, so a player who puts the tool away stays on this
    // step until one is picked again.
    if (!game_->state.active_menu.empty()) begin(GuideStep::look_around);
}

void Guide::_real_time_process(double /*real_dt*/) {
    // The chosen tool is polled each frame, so it does not matter how it was picked.
    if (step_ == GuideStep::pick_tool && !game_->state.active_menu.empty()) begin(GuideStep::tap_ground);
    if (step_ == GuideStep::look_around && std::fabs(game_->camera().zoom - zoom_at_) > 1e-6) finish();
}

// Every drag and wheel, before any control: the view is looked around
// even where the camera cannot go further.
void Guide::_input(const engine::InputEvent& event) {
    // Adds up the length of every movement rather than the distance from the start: 10 units right
    // and 14 back make 24, which is enough. Drags from earlier steps do not count, as `begin`
    // resets the sum.
    if (step_ != GuideStep::look_around) return;
    if (event.type == engine::InputType::TouchDrag) dragged_ += std::hypot(event.relative.x, event.relative.y);
    if (dragged_ >= kDragged || event.type == engine::InputType::Wheel) finish();
}

void Guide::draw(engine::DrawContext& ctx) const {
    if (!step_) return;
    const double view_width = game_->view_width();
    const engine::Rect plate{std::round((view_width - kGuideWidth) / 2.0), kGuideTop, kGuideWidth, kGuideHeight};
    draw_plate(ctx, plate, db32(0x222034, 0.9));
    const int number = static_cast<int>(*step_) + 1;
    // The total is written out here, so it must change along with the number of steps.
    push_text(ctx, {plate.x + 24.0, plate.y + (plate.h - kGuideStepText) / 2.0}, std::to_string(number) + "/3",
              palette::yellow, kGuideStepText);
    const std::string& text = game_->strings.tr(text_key(*step_));
    const int lines = text.find('\n') == std::string::npos ? 1 : 2;
    const double line_height = kGuideText.font_size * kGuideLineHeight;
    // Centres the block of lines in the plate. A line takes 24 * 1.15 = 27.6 units, so one line
    // starts (72 - 27.6) / 2 = 22.2 below the plate's top and two lines start 8.4 below it.
    const double text_top = plate.y + (plate.h - lines * line_height) / 2.0;
    const double centre_x = plate.x + kGuideTextLeft + kGuideText.width / 2.0;
    std::size_t from = 0;
    for (int line = 0; line < lines; ++line) {
        const std::size_t to = text.find('\n', from);
        push_text(ctx, {centre_x, text_top + line * line_height},
                  text.substr(from, to == std::string::npos ? std::string::npos : to - from), palette::white,
                  kGuideText.font_size);
        // Steps past the line break. After the last line it rests at the end of the text, where
        // `substr` is still valid and gives an empty string.
        from = to == std::string::npos ? text.size() : to + 1;
    }
}

}  // namespace sprout::game
