#pragma once
// The interface layer, drawn on the screen over the world. One node, its
// code split by what it does: the clock (Clock.cpp), the tool menu with its
// description label (ToolMenu.cpp), the save, reset, settings and news
// buttons with their pop-ups (Popups.cpp), the release of the locked
// creatures (Release.cpp) and the layout (HUD.cpp).
//
// The clock: DateTimer moves datetime on by one game minute every half
// second of game time, shows it in DateLabel and every 40 game minutes
// raises the four change events, in order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CanvasItem.hpp"
#include "engine/Control.hpp"
#include "engine/Signal.hpp"
#include "engine/Timer.hpp"
#include "engine/Widgets.hpp"
#include "game/globals/Adverts.hpp"
#include "game/scenes/hud/ConfirmPopup.hpp"
#include "game/scenes/hud/Moments.hpp"
#include "game/scenes/hud/SpawnHelper.hpp"
#include "game/scenes/hud/ToolCursor.hpp"
#include "game/scenes/hud/ToolMenu.hpp"

namespace sprout::game {

class Game;
class Inspector;
class Population;
class Guide;

inline constexpr double timer_speed = 0.5;
// The tool bar along the bottom of the view, in view units; cards and
// panels keep clear of it.
inline constexpr double kMenuBarHeight = 72.0;

class HUD : public engine::CanvasLayer, public ReleaseHost {
public:
    explicit HUD(Game& game);

    engine::Signal<> signal_change_sky;
    engine::Signal<> signal_change_cloud_modulate;
    engine::Signal<> signal_change_things_modulate;
    engine::Signal<> signal_change_ground_modulate;

    // --- the clock
    void _on_DateTimer_timeout();
    void _set_dateLabel(std::int64_t n);
    // The time-scale cycle 1 -> 2 -> 4 -> 16 -> 1.
    void step_time_scale();

    // --- the tool menu
    void _on_tool_pressed(const ToolRow& tool);
    void _on_Button_UFO_pressed();
    void _on_Button_Earthquake_pressed();
    void _on_Button_TimeScale_pressed();
    // --- pause (Pause.cpp)
    void _on_Button_Pause_pressed();
    void toggle_pause();
    void _on_scroll_button_down(bool left);
    void _on_scroll_button_up(bool left);
    void scroll_while_held(double real_dt);
    // A text key on the description label, or nothing (an empty key).
    void _set_desc(std::string_view key);
    void _on_HideDescTimer_timeout() { _set_desc({}); }
    void _toggle_focused();
    // Gives the four lockable creatures' buttons their locked or released icon.
    void _menu_lock_or_unlock();
    // A press on a locked creature: the pending release.
    void _open_release(std::string_view release_name);

    // --- the save, reset, settings and news buttons and the pop-ups
    void _on_Button_Save_pressed();
    void _on_Button_Reset_pressed();
    void _on_Reset_Btn_OK_pressed();
    void _on_Reset_Btn_Cancel_pressed();
    void _on_ResetPopup_popup_hide();
    void _on_SettingButton_pressed();
    void _on_NewsButton_pressed();
    void _on_NewsImage_touched();
    void _on_Button_Volume_pressed();
    void _on_Button_Review_pressed();
    void _on_Button_Website_pressed();
    void _on_Button_Exit_pressed();
    void _on_Button_Twitter_pressed();
    void _on_Button_Instagram_pressed();
    void _on_Button_Discord_pressed();
    void _on_Review_Btn_OK_pressed();
    void _on_Review_Btn_Cancel_pressed();
    void _on_ReviewPopup_popup_hide();
    void _on_Button_ContinueAutosave_pressed();
    void _on_Autosave_Btn_OK_pressed();
    void _on_Autosave_Btn_Cancel_pressed();
    void _on_AutosavePopup_popup_hide();
    // At launch, when the autosave holds a later, other world than the save:
    // "Continue where you left off?" (the autosave pop-up, its OK and Cancel).
    // Until it is answered no autosave replaces that world.
    void offer_autosave_at_launch();
    bool launch_prompt_shown() const { return launch_prompt_; }
    void _open_reset();
    void _open_review();
    // Esc: closes the topmost pop-up or panel as its Cancel would; false
    // when none was open.
    bool close_top_popup();
    // Enter: OK of the topmost open confirmation; false when none is open.
    bool press_top_ok();
    // The open pop-ups and shown backgrounds, bottom first.
    std::vector<std::string> open_popups() const;
    Moments& moments() { return moments_; }
    ConfirmPopup& reset_popup() const { return *reset_popup_; }
    ConfirmPopup& review_popup() const { return *review_popup_; }
    ConfirmPopup& release_popup() const { return *release_popup_; }
    ConfirmPopup& autosave_popup() const { return *autosave_popup_; }

    // --- the release of the locked creatures
    void _on_Release_Btn_OK_pressed();
    void _on_Release_Btn_Cancel_pressed();
    void _on_ReleasePopup_popup_hide();
    void release_pending() override;
    void release_everything() override;
    void close_release_popup() override;
    void show_unlocked(std::string_view key);

    bool leftPressing = false;
    bool rightPressing = false;
    std::string release_type;  // empty: none pending

    // The key on the description label; empty when it shows nothing.
    const std::string& desc_key() const { return desc_key_; }
    // The selectable button whose highlight slot is filled, or null.
    const engine::ImageButton* highlighted() const;
    engine::ImageButton& tool_button(std::size_t row) const { return *tool_buttons_[row]; }
    // Any control of the interface by name, or null.
    engine::Control* control(std::string_view name) const;
    engine::ScrollRow& menu_list() const { return *menu_list_; }
    SpawnHelper& spawn_helper() const { return *spawn_helper_; }
    Inspector& inspector() const { return *inspector_; }
    Population& population() const { return *population_; }
    Guide& guide() const { return *guide_; }
    engine::Label& date_label() { return *date_label_; }
    engine::Label& desc_label() { return *desc_; }
    engine::Timer& date_timer() { return *date_timer_; }
    engine::Timer& hide_desc_timer() { return *hide_desc_timer_; }
    // Lays the interface out for a view this wide (600 high).
    void fit_view(double view_width);

protected:
    void _ready() override;
    void _real_time_process(double real_dt) override;
    void _input(const engine::InputEvent& event) override;
    void _unhandled_input(const engine::InputEvent& event) override;

private:
    // The game closes this frame, as the system's own quit does.
    void quit_game();
    // Moments of the day at which the interface acts (adverts, review).
    void advert_moment_1100() { moments_.advert_moment_1100(); }
    void advert_moment_midnight() { moments_.advert_moment_midnight(); }
    void review_moment() { moments_.review_moment(); }

    void build_popups();
    void fit_popups(double view_width);
    void popups_ready();
    engine::ImageButton* add_corner_button(engine::Node& parent, std::string_view name, std::string_view icon);
    void open_autosave_popup(const ConfirmTexts& texts);
    void connect_confirmation(ConfirmPopup& popup, void (HUD::*ok)(), void (HUD::*cancel)(), void (HUD::*hide)());

    void build_menu();
    void build_pause();
    void show_pause();
    void show_tool_cursor();
    engine::ImageButton* add_button(engine::Node& parent, std::string_view name, std::string_view icon, double width);
    void show_time_scale_icon();

    Game* game_;
    engine::Label* date_label_ = nullptr;
    engine::Timer* date_timer_ = nullptr;
    SpawnHelper* spawn_helper_ = nullptr;
    Inspector* inspector_ = nullptr;
    Population* population_ = nullptr;
    Guide* guide_ = nullptr;
    engine::ImageRect* menu_bar_ = nullptr;
    engine::ScrollRow* menu_list_ = nullptr;
    std::array<engine::ImageButton*, kToolCount> tool_buttons_{};
    engine::ImageButton* left_ = nullptr;
    engine::ImageButton* right_ = nullptr;
    engine::ImageButton* ufo_ = nullptr;
    engine::ImageButton* earthquake_ = nullptr;
    engine::ImageButton* time_scale_ = nullptr;
    engine::ImageButton* pause_ = nullptr;
    engine::Label* paused_label_ = nullptr;
    ToolCursor* tool_cursor_ = nullptr;
    bool pointer_seen_ = false;  // a mouse moved over the window
    bool launch_prompt_ = false;
    double held_scroll_seconds_ = 0.0;  // how long a scroll button has been held
    engine::Label* desc_ = nullptr;
    engine::Timer* hide_desc_timer_ = nullptr;
    std::string desc_key_;
    int shown_scale_ = 0;

    Moments moments_;
    engine::ImageButton* save_ = nullptr;
    engine::ImageButton* reset_ = nullptr;
    engine::ImageButton* setting_ = nullptr;
    engine::ImageButton* news_ = nullptr;
    engine::Control* panel_closer_ = nullptr;
    engine::Popup* setting_popup_ = nullptr;
    engine::Popup* news_popup_ = nullptr;
    engine::ImageButton* volume_ = nullptr;
    engine::ImageButton* review_button_ = nullptr;
    engine::ImageButton* continue_autosave_ = nullptr;
    engine::Label* continue_autosave_text_ = nullptr;
    engine::Label* setting_keys_ = nullptr;
    engine::PopupBackground* reset_bg_ = nullptr;
    engine::PopupBackground* review_bg_ = nullptr;
    engine::PopupBackground* release_bg_ = nullptr;
    engine::PopupBackground* autosave_bg_ = nullptr;
    ConfirmPopup* reset_popup_ = nullptr;
    ConfirmPopup* review_popup_ = nullptr;
    ConfirmPopup* release_popup_ = nullptr;
    ConfirmPopup* autosave_popup_ = nullptr;
};

// The whole part of a clock value, safe for any number a save file holds.
std::int64_t whole_minutes(double datetime);

}  // namespace sprout::game
