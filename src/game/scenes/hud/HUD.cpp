/*
 * Builds the interface as a tree of controls and keeps it in step with the game. The constructor
 * adds the children in drawing order and lays them out for a default width; `_ready` lays them out
 * for the real view, connects the timers and fills in the first texts and icons. After that the
 * per-frame handler refreshes the scroll, the time-scale icon and the tool cursor, while keys lead
 * to the same actions as the buttons. The members are plain pointers to children that the tree
 * owns.
 */
#include "game/scenes/hud/HUD.hpp"

#include <algorithm>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/Guide.hpp"
#include "game/scenes/hud/Inspector.hpp"
#include "game/scenes/hud/Population.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::game {

namespace {

// The pop-ups' buttons live inside their pop-ups.
engine::Control* find_control(const engine::Node& parent, std::string_view name) {
    // Searches depth first and goes through nodes that are not controls, so a button nested in any
    // kind of node is found. With equal names the first in tree order wins; without a match the
    // result is null.
    for (const auto& child : parent.children()) {
        auto* c = dynamic_cast<engine::Control*>(child.get());
        if (c && c->name() == name) return c;
        if (engine::Control* inner = find_control(*child, name)) return inner;
    }
    return nullptr;
}

// View units (one art pixel is two). Buttons are 56 square, more than the
// 48 a fingertip needs at the 600-unit view.
constexpr double kButton = 56.0;
constexpr double kScrollButton = 40.0;
constexpr double kGap = 4.0;
constexpr double kMargin = 8.0;
constexpr double kDescSize = 24.0;
// The top right corner is kept free for the save, reset, settings and news buttons.
constexpr int kActionButtons = 4;  // UFO, earthquake, time scale, pause

}  // namespace

// The layout call has to stay last, because `fit_view` follows the pointers to the labels, menu
// buttons and pop-ups without testing them. All of these must have been made by then.
HUD::HUD(Game& game) : CanvasLayer("HUD", 10), game_(&game), moments_(game) {
    // Bottom first: what comes later in the tree is drawn over it and is
    // offered touches before it.
    spawn_helper_ = add(std::make_unique<SpawnHelper>());
    inspector_ = add(std::make_unique<Inspector>(game));
    date_label_ = add(std::make_unique<engine::Label>("DateLabel", 26.0));
    date_timer_ = add(std::make_unique<engine::Timer>("DateTimer", timer_speed));
    build_menu();
    // The guide is drawn under the panels the player opens.
    guide_ = add(std::make_unique<Guide>(game));
    population_ = add(std::make_unique<Population>(game));
    build_popups();
    // Over everything, and no control: it never takes a touch.
    tool_cursor_ = add(std::make_unique<ToolCursor>());
    fit_view(kDefaultViewWidth);
}

// An empty icon name leaves the button without a picture, as for the time-scale button, which gets
// its own from `show_time_scale_icon`. The height is the same for all; only the width varies.
engine::ImageButton* HUD::add_button(engine::Node& parent, std::string_view name, std::string_view icon,
                                     double width) {
    auto* button = parent.add(std::make_unique<engine::ImageButton>(std::string(name), engine::Vec2{width, kButton}));
    if (!icon.empty()) button->normal = game_->textures.get(icon);
    button->pressed_overlay = game_->textures.get("menu_pressed");
    return button;
}

void HUD::build_menu() {
    menu_bar_ = add(std::make_unique<engine::ImageRect>("MenuBar", engine::Vec2{kDefaultViewWidth, kMenuBarHeight},
                                                        game_->textures.get("menu_bar")));
    menu_bar_->opaque = true;
    menu_list_ = add(std::make_unique<engine::ScrollRow>("MenuList", engine::Vec2{0.0, kButton}));
    menu_list_->gap = kGap;
    menu_list_->wheel_step = kMenuScrollStep;
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        const ToolRow& tool = kTools[i];
        tool_buttons_[i] = add_button(menu_list_->content(), tool.button, tool.icon, kButton);
        // The captured `tool` refers to the row in `kTools` itself, so the handler can still use
        // it after the loop. Were the loop to copy the row into a local, the reference would
        // dangle.
        tool_buttons_[i]->pressed.connect(id(), [this, &tool] { _on_tool_pressed(tool); });
    }
    left_ = add_button(*this, "Button_Left", "menu_left", kScrollButton);
    right_ = add_button(*this, "Button_Right", "menu_right", kScrollButton);
    // Scrolling lasts as long as the button is held, so these two buttons listen for down and up
    // rather than for a finished press. The flag is true for left.
    left_->button_down.connect(id(), [this] { _on_scroll_button_down(true); });
    left_->button_up.connect(id(), [this] { _on_scroll_button_up(true); });
    right_->button_down.connect(id(), [this] { _on_scroll_button_down(false); });
    right_->button_up.connect(id(), [this] { _on_scroll_button_up(false); });
    ufo_ = add_button(*this, "Button_UFO", "menu_ufo", kButton);
    earthquake_ = add_button(*this, "Button_Earthquake", "menu_earthquake", kButton);
    time_scale_ = add_button(*this, "Button_TimeScale", {}, kButton);
    ufo_->pressed.connect(id(), [this] { _on_Button_UFO_pressed(); });
    earthquake_->pressed.connect(id(), [this] { _on_Button_Earthquake_pressed(); });
    time_scale_->pressed.connect(id(), [this] { _on_Button_TimeScale_pressed(); });
    build_pause();
    desc_ = add(std::make_unique<engine::Label>("Desc", kDescSize));
    desc_->font_color = {1.0, 1.0, 1.0, 1.0};
    desc_->shadow_color = {0.13, 0.13, 0.2, 0.9};
    desc_->align = 0.5;
    hide_desc_timer_ = add(std::make_unique<engine::Timer>("HideDescTimer", 2.0));
    hide_desc_timer_->one_shot = true;
}

// Lays the bar out from both ends and gives the tool list what is left. The four action buttons
// take 4 * 56 + 3 * 4 = 236 units and the list starts at 8 + 40 + 4 = 52. In a view 1000 wide the
// list gets 1000 - 52 - 4 - 40 - 16 - 236 = 652, the right scroll button stands at 708 to 748, and
// the actions start at 756.
void HUD::fit_view(double view_width) {
    date_label_->position = {view_width / 2.0 - 42.0, 12.0};
    const double bar_top = kViewHeight - kMenuBarHeight;
    const double row_y = bar_top + (kMenuBarHeight - kButton) / 2.0;
    menu_bar_->position = {0.0, bar_top};
    menu_bar_->size = {view_width, kMenuBarHeight};
    left_->position = {kMargin, row_y};
    const double actions = kActionButtons * kButton + (kActionButtons - 1) * kGap;
    const double list_x = kMargin + kScrollButton + kGap;
    // The list never gets narrower than one button, however small the view.
    const double list_w = std::max(kButton, view_width - list_x - kGap - kScrollButton - 2 * kMargin - actions);
    menu_list_->position = {list_x, row_y};
    menu_list_->size.x = list_w;
    // Comes after the new width is set, so the row is laid out for it.
    menu_list_->lay_out();
    right_->position = {list_x + list_w + kGap, row_y};
    double x = view_width - kMargin - actions;
    for (engine::ImageButton* b : {ufo_, earthquake_, time_scale_, pause_}) {
        b->position = {x, row_y};
        x += kButton + kGap;
    }
    desc_->position = {view_width / 2.0, bar_top - kDescSize - 14.0};
    paused_label_->position = {view_width / 2.0, 48.0};
    fit_popups(view_width);
}

void HUD::_ready() {
    // The constructor could only assume a default width; this replaces it with the width the game
    // reports.
    fit_view(game_->view_width());
    _set_dateLabel(whole_minutes(game_->data.datetime()));
    date_timer_->timeout.connect(id(), [this] { _on_DateTimer_timeout(); });
    date_timer_->start(timer_speed);
    hide_desc_timer_->timeout.connect(id(), [this] { _on_HideDescTimer_timeout(); });
    _set_desc({});
    _menu_lock_or_unlock();
    popups_ready();
    show_time_scale_icon();
    show_pause();
    set_real_time_processing(true);
    set_input_handling(true);
}

void HUD::_real_time_process(double real_dt) {
    // In real time, whatever the time scale or a pause.
    scroll_while_held(real_dt);
    // Checked each frame, so a scale changed anywhere, as `step_time_scale` does directly on the
    // tree, shows up without a call from there.
    show_time_scale_icon();
    show_tool_cursor();
}

void HUD::_input(const engine::InputEvent& event) {
    // Only hovering proves there is a mouse, so with touch alone the tool cursor stays hidden.
    // Touches still move it, but only those of the first finger.
    if (event.type == engine::InputType::Hover) pointer_seen_ = true;
    const bool pointer = event.type == engine::InputType::Hover || (event.is_touch() && event.index == 0);
    if (pointer) tool_cursor_->position = event.position;
}

void HUD::show_tool_cursor() {
    const ToolRow* tool = tool_for(game_->state.active_menu);
    tool_cursor_->visible = pointer_seen_ && tool;
    // With no tool the old picture stays, which does not matter while the cursor is hidden.
    if (tool) tool_cursor_->image = game_->textures.get(tool->icon);
}

// During a playing video every key ends at the early return, so none can pause the game or press a
// button beneath it. Otherwise one Esc closes one pop-up, and the game quits only when
// `close_top_popup` reports that it had nothing to close.
void HUD::_unhandled_input(const engine::InputEvent& event) {
    if (event.type != engine::InputType::Key) return;
    // A playing video has the keys: Esc is its close button, once that shows.
    if (SimulatedAdvert* ad = game_->simulated_ad(); ad && ad->playing()) {
        if (event.key == engine::Key::escape) ad->press_close();
        return;
    }
    if (event.key == engine::Key::t) _on_Button_TimeScale_pressed();
    if (event.key == engine::Key::p || event.key == engine::Key::space) toggle_pause();
    if (event.key == engine::Key::enter) press_top_ok();
    // With nothing open, Esc goes on quitting the game.
    if (event.key == engine::Key::escape && !close_top_popup()) quit_game();
}

// Sends a quit event through the game's ordinary input instead of ending the program here, so it
// is handled like any other application quit event.
void HUD::quit_game() {
    engine::InputEvent quit;
    quit.type = engine::InputType::App;
    quit.app = engine::AppEvent::quit;
    game_->input(quit);
}

void HUD::show_time_scale_icon() {
    const int scale = game_->tree.time_scale();
    // Called every frame, so the texture is looked up only when the scale differs from the one
    // last shown.
    if (scale == shown_scale_) return;
    shown_scale_ = scale;
    time_scale_->normal = game_->textures.get(time_scale_icon(scale));
}

// Tool buttons sit in the scroll row's content and are found through their array, then the row
// itself is tried, and only then the rest of the tree. Gives null for an unknown name, so callers
// must test the result.
engine::Control* HUD::control(std::string_view name) const {
    for (engine::ImageButton* b : tool_buttons_) {
        if (b->name() == name) return b;
    }
    if (menu_list_->name() == name) return menu_list_;
    return find_control(*this, name);
}

// Gives the first highlighted tool button in menu order, or null when none is.
const engine::ImageButton* HUD::highlighted() const {
    for (const engine::ImageButton* b : tool_buttons_) {
        if (b->highlight) return b;
    }
    return nullptr;
}

}  // namespace sprout::game
