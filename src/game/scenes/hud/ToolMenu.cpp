/*
 * Handles the presses on the HUD's tool menu: selecting tools, the UFO, the earthquake, the time
 * scale and scrolling. The selection lives in active_menu, and _toggle_focused redraws the
 * highlights from it, so a handler changes active_menu first and calls that after. The buttons in
 * tool_buttons_ are matched to kTools by index, so both must keep the same order.
 */
#include "game/scenes/hud/ToolMenu.hpp"

#include <algorithm>

#include "game/Game.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::game {

namespace {

struct ScaleRow {
    int scale;
    std::string_view desc;
    std::string_view icon;
};
constexpr ScaleRow kScales[] = {
    {1, "DESC_TIME_SCALE_1", "menu_time_scale_1"},
    {2, "DESC_TIME_SCALE_2", "menu_time_scale_2"},
    {4, "DESC_TIME_SCALE_4", "menu_time_scale_4"},
    {16, "DESC_TIME_SCALE_16", "menu_time_scale_16"},
};

const ScaleRow& scale_row(int scale) {
    for (const ScaleRow& row : kScales) {
        if (row.scale == scale) return row;
    }
    // A scale with no row, such as 8, gets the text and icon of scale 1.
    return kScales[0];
}

constexpr double kEarthquakeSeconds = 4.0;

}  // namespace

// The pointer is into the constant table, so it stays valid. An empty value gives null, because no
// row has one.
const ToolRow* tool_for(std::string_view value) {
    for (const ToolRow& row : kTools) {
        if (row.value == value) return &row;
    }
    return nullptr;
}

std::string_view time_scale_desc(int scale) { return scale_row(scale).desc; }
std::string_view time_scale_icon(int scale) { return scale_row(scale).icon; }

void HUD::_on_tool_pressed(const ToolRow& tool) {
    GlobalState& state = game_->state;
    // The member pointer is null for a tool that is never locked, so it is tested before being
    // applied to the state. A locked creature is not selected; its press opens the release
    // instead.
    if (tool.released && !(state.*tool.released)) {
        game_->global.output_sound("click");
        state.active_menu.clear();
        _open_release(tool.release_name);
        return;
    }
    game_->global.output_sound("click");
    // A second press on the selected tool deselects it and leaves the description and its timer as
    // they are.
    if (state.active_menu == tool.value) {
        state.active_menu.clear();
    } else {
        state.active_menu = std::string(tool.value);
        _set_desc(tool.desc);
        hide_desc_timer_->start(kDescSeconds);
    }
    _toggle_focused();
}

void HUD::_on_Button_UFO_pressed() {
    // One UFO at a time: while one exists, the press does nothing, not even a sound.
    if (game_->utils.get_number_of_thing("Special_UFO") != 0) return;
    game_->global.output_sound("click_ufo");
    game_->state.active_menu.clear();
    _set_desc("DESC_UFO");
    hide_desc_timer_->start(kDescSeconds);
    _toggle_focused();
    game_->world.things->spawn_new("Special_UFO");
}

void HUD::_on_Button_Earthquake_pressed() {
    game_->global.output_sound("click_earthquake");
    game_->state.active_menu.clear();
    _set_desc("DESC_EARTHQUAKE");
    hide_desc_timer_->start(kDescSeconds);
    _toggle_focused();
    game_->camera().start_shake(CameraState::shake_earthquake, kEarthquakeSeconds);
}

// Leaves HideDescTimer alone: the text stays until another replaces it or a
// countdown already running ends.
void HUD::_on_Button_TimeScale_pressed() {
    game_->global.output_sound("click");
    game_->state.active_menu.clear();
    _toggle_focused();
    step_time_scale();
    // Read after the step, so the text names the new scale.
    _set_desc(time_scale_desc(game_->tree.time_scale()));
    show_time_scale_icon();
}

void HUD::_on_scroll_button_down(bool left) {
    (left ? leftPressing : rightPressing) = true;
    held_scroll_seconds_ = 0.0;
    menu_list_->set_scroll(menu_list_->scroll() + (left ? -kMenuScrollStep : kMenuScrollStep));
    game_->global.output_sound("click");
    _toggle_focused();
}

void HUD::scroll_while_held(double real_dt) {
    const double direction = (rightPressing ? 1.0 : 0.0) - (leftPressing ? 1.0 : 0.0);
    if (!leftPressing && !rightPressing) return;
    held_scroll_seconds_ += real_dt;
    // Moves only for the part of the frame past the delay. If 0.34 seconds were held and the frame
    // lasts 0.02, the total is 0.36, so 0.01 counts and the list moves 3 units. Later frames count
    // in full.
    const double moving = std::min(real_dt, std::max(0.0, held_scroll_seconds_ - kMenuHoldDelay));
    // With both buttons held the directions cancel, though the held time still grows.
    if (direction == 0.0 || moving <= 0.0) return;
    menu_list_->set_scroll(menu_list_->scroll() + direction * kMenuScrollSpeed * moving);
}

void HUD::_on_scroll_button_up(bool left) {
    (left ? leftPressing : rightPressing) = false;
    _toggle_focused();
}

void HUD::_set_desc(std::string_view key) {
    desc_key_ = std::string(key);
    desc_->text = key.empty() ? std::string() : game_->strings.tr(key);
}

// Clears every highlight before setting one, so the last selection never lingers. The values in
// kTools are distinct, so at most one button lights up.
void HUD::_toggle_focused() {
    for (engine::ImageButton* button : tool_buttons_) button->highlight.reset();
    const std::string& active = game_->state.active_menu;
    if (active.empty()) return;
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        if (kTools[i].value == active) tool_buttons_[i]->highlight = game_->textures.get("menu_actived");
    }
}

void HUD::_menu_lock_or_unlock() {
    const GlobalState& state = game_->state;
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        const ToolRow& tool = kTools[i];
        // Tools that cannot be locked have a null flag pointer and keep their icon.
        if (!tool.released) continue;
        tool_buttons_[i]->normal = game_->textures.get(state.*tool.released ? tool.icon : tool.locked_icon);
    }
    release_type.clear();
}

}  // namespace sprout::game
