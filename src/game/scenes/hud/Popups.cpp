// The Save, Reset, settings and news buttons, and the pop-ups they open.
//
// A confirmation (reset, autosave, review, release) has a background that dims the
// world and takes every touch while it is open: a touch beside the panel
// does nothing, the player answers with OK or Cancel (or Esc, as Cancel).
// OK does its work and then closes its confirmation too, so the player sees
// the world it changed. The settings and news panels have no background: a
// touch anywhere beside them closes them and goes no further.

#include "game/scenes/hud/HUD.hpp"

#include <cstdio>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/Population.hpp"

namespace sprout::game {

namespace {

constexpr double kCorner = 56.0;  // the four buttons of the top right corner
constexpr double kGap = 4.0;
constexpr double kMargin = 8.0;
constexpr double kPanelButton = 56.0;
constexpr double kClose = 48.0;  // a fingertip's target
constexpr engine::Color kShade{0.0, 0.0, 0.05, 0.55};

constexpr ConfirmTexts kResetTexts{"RESET_TITLE", "RESET_DESC", "RESET_BTN_OK", "RESET_BTN_CANCEL"};
constexpr ConfirmTexts kReviewTexts{"REVIEW_TITLE", "REVIEW_DESC", "REVIEW_BTN_OK", "REVIEW_BTN_CANCEL"};
constexpr ConfirmTexts kAutosaveTexts{"AUTOSAVE_TITLE", "AUTOSAVE_AT_DESC", "AUTOSAVE_BTN_OK", "AUTOSAVE_BTN_CANCEL"};

// The settings panel: two rows of labelled buttons, and under them the row
// that offers the autosave when there is a newer one.
constexpr double kSettingTop = 28.0;
constexpr double kSettingRowGap = 22.0;  // the labels stand in it
constexpr double kSettingStep = kPanelButton + 28.0;
constexpr double kAutosaveRowTop = kSettingTop + 2.0 * (kPanelButton + kSettingRowGap);
constexpr engine::Color kLabelInk{0.13, 0.13, 0.20, 1.0};

struct PanelButton {
    const char* name;
    const char* icon;
    const char* label;
    void (HUD::*handler)();
    int row;
};
constexpr PanelButton kSettingButtons[] = {
    {"Button_Volume", "setting_volume_on", "LABEL_SOUND", &HUD::_on_Button_Volume_pressed, 0},
    {"Button_Review", "setting_review", "LABEL_REVIEW", &HUD::_on_Button_Review_pressed, 0},
    {"Button_Website", "setting_website", "LABEL_WEBSITE", &HUD::_on_Button_Website_pressed, 0},
    {"Button_Exit", "setting_exit", "LABEL_EXIT", &HUD::_on_Button_Exit_pressed, 0},
    {"Button_Twitter", "setting_twitter", "LABEL_TWITTER", &HUD::_on_Button_Twitter_pressed, 1},
    {"Button_Instagram", "setting_instagram", "LABEL_INSTAGRAM", &HUD::_on_Button_Instagram_pressed, 1},
    {"Button_Discord", "setting_discord", "LABEL_DISCORD", &HUD::_on_Button_Discord_pressed, 1},
};

// Each row's shown buttons side by side in the middle of the panel, so a
// hidden one (the review, off Android) leaves no hole.
void lay_out_setting_buttons(const engine::Node& panel) {
    for (int row = 0; row < 2; ++row) {
        std::vector<engine::Control*> shown;
        for (const PanelButton& b : kSettingButtons) {
            auto* button = dynamic_cast<engine::Control*>(panel.find_child_named(b.name));
            if (b.row == row && button && button->visible) shown.push_back(button);
        }
        const double width = static_cast<double>(shown.size()) * kSettingStep - (kSettingStep - kPanelButton);
        double x = (kPanelWidth - width) / 2.0;
        for (engine::Control* button : shown) {
            button->position = {x, kSettingTop + row * (kPanelButton + kSettingRowGap)};
            x += kSettingStep;
        }
    }
}

// Takes every touch over the view and reports the presses: what lies
// beside an open panel.
class PanelCloser final : public engine::Control {
public:
    explicit PanelCloser(engine::Vec2 extent) : Control("PanelCloser", extent) { visible = false; }
    engine::Signal<> touched;
    bool _gui_input(const engine::InputEvent& event) override {
        if (event.type == engine::InputType::TouchPress) touched.emit();
        return event.has_position();
    }
};

bool is_android(const Game& game) { return game.system().os_name() == "Android"; }

}  // namespace

engine::ImageButton* HUD::add_corner_button(engine::Node& parent, std::string_view name, std::string_view icon) {
    auto* button = parent.add(std::make_unique<engine::ImageButton>(std::string(name), engine::Vec2{kCorner, kCorner}));
    button->normal = game_->textures.get(icon);
    button->pressed_overlay = game_->textures.get("menu_pressed");
    return button;
}

void HUD::build_popups() {
    save_ = add_corner_button(*this, "Button_Save", "menu_save");
    reset_ = add_corner_button(*this, "Button_Reset", "menu_reset");
    setting_ = add_corner_button(*this, "SettingButton", "menu_setting");
    news_ = add_corner_button(*this, "NewsButton", "menu_news");
    save_->pressed.connect(id(), [this] { _on_Button_Save_pressed(); });
    reset_->pressed.connect(id(), [this] { _on_Button_Reset_pressed(); });
    setting_->pressed.connect(id(), [this] { _on_SettingButton_pressed(); });
    news_->pressed.connect(id(), [this] { _on_NewsButton_pressed(); });

    // Later children are drawn over earlier ones and offered touches first.
    auto* closer = add(std::make_unique<PanelCloser>(engine::Vec2{kDefaultViewWidth, kViewHeight}));
    panel_closer_ = closer;
    const engine::Vec2 panel{kPanelWidth, kPanelHeight};
    setting_popup_ = add(std::make_unique<engine::Popup>("SettingPopup", panel, game_->textures.get("popup_panel")));
    news_popup_ = add(std::make_unique<engine::Popup>("NewsPopup", panel, game_->textures.get("popup_panel")));
    for (engine::Popup* p : {setting_popup_, news_popup_}) {
        p->visible = false;
        p->popup_hide.connect(id(), [this] {
            if (!setting_popup_->is_open() && !news_popup_->is_open()) panel_closer_->visible = false;
        });
        auto* close = add_corner_button(*p, std::string(p->name()) + "_Close", "popup_close");
        close->size = {kClose, kClose};
        // On the frame's corner, clear of what the panel shows.
        close->position = {kPanelWidth - kClose + 14.0, -14.0};
        close->pressed.connect(id(), [p] { p->close(); });
    }
    closer->touched.connect(id(), [this] {
        setting_popup_->close();
        news_popup_->close();
    });

    for (const PanelButton& b : kSettingButtons) {
        auto* button = add_corner_button(*setting_popup_, b.name, b.icon);
        auto* label = button->add(std::make_unique<engine::Label>("Label", kSettingLabel.font_size));
        label->text = game_->strings.tr(b.label);
        label->position = {kPanelButton / 2.0, kPanelButton + 3.0};
        label->align = 0.5;
        label->font_color = kLabelInk;
        const auto handler = b.handler;
        button->pressed.connect(id(), [this, handler] { (this->*handler)(); });
        if (b.handler == &HUD::_on_Button_Volume_pressed) volume_ = button;
        if (b.handler == &HUD::_on_Button_Review_pressed) review_button_ = button;
    }
    continue_autosave_ = setting_popup_->add(std::make_unique<PlateButton>(
        "Button_ContinueAutosave", engine::Vec2{kSettingRowWidth, kPlateHeight + 2.0 * kPlateReach}));
    continue_autosave_->position = {(kPanelWidth - kSettingRowWidth) / 2.0, kAutosaveRowTop};
    continue_autosave_->normal = game_->textures.get("setting_row");
    continue_autosave_->pressed_overlay = game_->textures.get("menu_pressed");
    continue_autosave_->visible = false;
    continue_autosave_->pressed.connect(id(), [this] { _on_Button_ContinueAutosave_pressed(); });
    continue_autosave_text_ =
        continue_autosave_->add(std::make_unique<engine::Label>("Text", kSettingRowText.font_size));
    continue_autosave_text_->position = {kSettingRowWidth / 2.0,
                                         kPlateReach + (kPlateHeight - kSettingRowText.font_size) / 2.0 - 1.0};
    continue_autosave_text_->align = 0.5;
    continue_autosave_text_->font_color = {1.0, 1.0, 1.0, 1.0};
    continue_autosave_text_->shadow_color = {0.13, 0.13, 0.20, 0.8};
    // A player with a keyboard finds the keys where the other settings are.
    setting_keys_ = setting_popup_->add(std::make_unique<engine::Label>("SettingKeys", kSettingKeysText.font_size));
    // Between the frame's inner edge and the first row of buttons.
    setting_keys_->position = {kPanelWidth / 2.0, kSettingTop - kSettingKeysText.font_size - 4.0};  // inside the frame
    setting_keys_->align = 0.5;
    setting_keys_->font_color = {0.40, 0.22, 0.19, 1.0};
    auto* image = news_popup_->add(std::make_unique<engine::ImageButton>("NewsImage", engine::Vec2{320.0, 180.0}));
    image->normal = game_->textures.get("news_image");
    image->position = {20.0, 44.0};
    // A touch press opens the page, not its release.
    image->button_down.connect(id(), [this] { _on_NewsImage_touched(); });

    auto confirmation = [this](const char* bg, const char* name, const char* prefix, bool icon,
                               engine::PopupBackground*& background, ConfirmPopup*& popup) {
        background = add(std::make_unique<engine::PopupBackground>(bg, engine::Vec2{kDefaultViewWidth, kViewHeight},
                                                                   kShade));
        background->visible = false;
        popup = add(std::make_unique<ConfirmPopup>(name, prefix, game_->textures, icon));
    };
    confirmation("ResetBg", "ResetPopup", "Reset", false, reset_bg_, reset_popup_);
    confirmation("AutosaveBg", "AutosavePopup", "Autosave", false, autosave_bg_, autosave_popup_);
    confirmation("ReviewBg", "ReviewPopup", "Review", false, review_bg_, review_popup_);
    confirmation("ReleaseBg", "ReleasePopup", "Release", true, release_bg_, release_popup_);
    connect_confirmation(*reset_popup_, &HUD::_on_Reset_Btn_OK_pressed, &HUD::_on_Reset_Btn_Cancel_pressed,
                         &HUD::_on_ResetPopup_popup_hide);
    connect_confirmation(*autosave_popup_, &HUD::_on_Autosave_Btn_OK_pressed,
                         &HUD::_on_Autosave_Btn_Cancel_pressed, &HUD::_on_AutosavePopup_popup_hide);
    connect_confirmation(*review_popup_, &HUD::_on_Review_Btn_OK_pressed,
                         &HUD::_on_Review_Btn_Cancel_pressed, &HUD::_on_ReviewPopup_popup_hide);
    connect_confirmation(*release_popup_, &HUD::_on_Release_Btn_OK_pressed,
                         &HUD::_on_Release_Btn_Cancel_pressed, &HUD::_on_ReleasePopup_popup_hide);
    moments_.open_review = [this] { _open_review(); };
}

void HUD::connect_confirmation(ConfirmPopup& popup, void (HUD::*ok)(),
                               void (HUD::*cancel)(), void (HUD::*hide)()) {
    popup.ok().pressed.connect(id(), [this, ok] { (this->*ok)(); });
    popup.cancel().pressed.connect(id(), [this, cancel] { (this->*cancel)(); });
    popup.popup_hide.connect(id(), [this, hide] { (this->*hide)(); });
}

void HUD::fit_popups(double view_width) {
    double x = view_width - kMargin - 4.0 * kCorner - 3.0 * kGap;
    for (engine::ImageButton* b : {save_, reset_, setting_, news_}) {
        b->position = {x, kMargin};
        x += kCorner + kGap;
    }
    const engine::Vec2 whole{view_width, kViewHeight};
    panel_closer_->size = whole;
    for (engine::PopupBackground* bg : {reset_bg_, autosave_bg_, review_bg_, release_bg_}) bg->size = whole;
    for (ConfirmPopup* p : {reset_popup_, autosave_popup_, review_popup_, release_popup_}) p->fit_view(view_width);
    for (engine::Popup* p : {setting_popup_, news_popup_}) {
        p->position = {(view_width - kPanelWidth) / 2.0, (kViewHeight - kPanelHeight) / 2.0 - 20.0};
    }
}

void HUD::popups_ready() {
    // Only Android has a store page to rate the game on.
    if (!is_android(*game_)) review_button_->visible = false;
    lay_out_setting_buttons(*setting_popup_);
    game_->adverts.set_host(this);
}

void HUD::_on_Button_Save_pressed() {
    game_->global.output_sound("click_save");
    game_->state.active_menu.clear();
    // A save that failed must not say it saved: the file is still the old one.
    const bool saved = game_->data.save();
    _set_desc(saved ? "DESC_SAVED" : "DESC_SAVE_FAILED");
    hide_desc_timer_->start(kDescSeconds);
    _toggle_focused();
}

void HUD::_on_Button_Reset_pressed() {
    game_->global.output_sound("click");
    game_->state.active_menu.clear();
    _toggle_focused();
    _open_reset();
}

void HUD::_open_reset() {
    reset_popup_->set_texts(game_->strings, kResetTexts);
    reset_bg_->visible = true;
    reset_popup_->open();
}

void HUD::_on_Reset_Btn_OK_pressed() {
    game_->utils.reset_game_data();
    _set_desc("DESC_RESET");
    hide_desc_timer_->start(kDescSeconds);
    moments_.advert_moment_reset();
    reset_popup_->close();
}

void HUD::_on_Reset_Btn_Cancel_pressed() { reset_popup_->close(); }

void HUD::_on_ResetPopup_popup_hide() { reset_bg_->visible = false; }

void HUD::_on_SettingButton_pressed() {
    game_->global.output_sound("click");
    // Offered only while the autosave holds a later world than the save.
    continue_autosave_->visible = game_->data.autosave_is_newer();
    continue_autosave_text_->text = game_->strings.tr("SETTING_CONTINUE_AUTOSAVE");
    setting_keys_->text = game_->strings.tr("SETTING_KEYS");
    panel_closer_->visible = true;
    setting_popup_->open();
    game_->state.active_menu.clear();
    _toggle_focused();
}

void HUD::_on_NewsButton_pressed() {
    game_->global.output_sound("click");
    panel_closer_->visible = true;
    news_popup_->open();
    game_->state.active_menu.clear();
    _toggle_focused();
}

void HUD::_on_NewsImage_touched() { game_->open_page(WebPage::news_store); }

void HUD::_on_Button_Volume_pressed() {
    GlobalState& state = game_->state;
    state.isSound = !state.isSound;
    volume_->normal = game_->textures.get(state.isSound ? "setting_volume_on" : "setting_volume_off");
}

void HUD::_on_Button_Review_pressed() {
    setting_popup_->close();
    _open_review();
}

void HUD::_on_Button_Website_pressed() { game_->open_page(WebPage::website); }

// At once, without saving: the game closes as on Esc with nothing open, so
// every front end (the window, the driver) stops on this frame.
void HUD::_on_Button_Exit_pressed() {
    game_->system().quit();
    quit_game();
}

void HUD::_on_Button_Twitter_pressed() { game_->open_page(WebPage::twitter); }
void HUD::_on_Button_Instagram_pressed() { game_->open_page(WebPage::instagram); }
void HUD::_on_Button_Discord_pressed() { game_->open_page(WebPage::discord); }

void HUD::_on_Button_ContinueAutosave_pressed() {
    setting_popup_->close();
    open_autosave_popup(kAutosaveTexts);
}

// The description names the autosave's time of day, as the clock showed it.
void HUD::open_autosave_popup(const ConfirmTexts& texts) {
    const std::optional<double> at = game_->data.autosaved_datetime();
    char time[16] = "--:--";
    if (at) {
        const auto minutes = static_cast<int>(*at);  // within the day
        std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60, minutes % 60);
    }
    autosave_popup_->set_texts(game_->strings, texts, time);
    autosave_bg_->visible = true;
    autosave_popup_->open();
}

// A missing or broken autosave leaves the world as it is (and says so in the log).
void HUD::_on_Autosave_Btn_OK_pressed() {
    game_->utils.continue_from_autosave();
    autosave_popup_->close();
}

void HUD::_on_Autosave_Btn_Cancel_pressed() { autosave_popup_->close(); }

void HUD::_on_AutosavePopup_popup_hide() {
    autosave_bg_->visible = false;
    // Answered: from now on this run's autosaves take the slot.
    launch_prompt_ = false;
    game_->data.hold_autosave(false);
}

void HUD::_open_review() {
    review_popup_->set_texts(game_->strings, kReviewTexts);
    review_bg_->visible = true;
    review_popup_->open();
}

void HUD::_on_Review_Btn_OK_pressed() {
    if (is_android(*game_)) game_->open_page(WebPage::store);
    // Saved only with the next Save.
    game_->data.set_isReviewed(true);
    review_popup_->close();
}

void HUD::_on_Review_Btn_Cancel_pressed() { review_popup_->close(); }

void HUD::_on_ReviewPopup_popup_hide() { review_bg_->visible = false; }

bool HUD::close_top_popup() {
    // Topmost first, as they are drawn.
    for (engine::Popup* p : std::initializer_list<engine::Popup*>{release_popup_, review_popup_, autosave_popup_,
                                                                   reset_popup_, news_popup_, setting_popup_}) {
        if (!p->is_open()) continue;
        p->close();
        return true;
    }
    // The population panel lies under them all.
    if (population_->panel_open()) {
        population_->close_panel();
        return true;
    }
    return false;
}

bool HUD::press_top_ok() {
    struct Ok {
        ConfirmPopup* popup;
        void (HUD::*handler)();
    };
    for (const Ok& ok : {Ok{release_popup_, &HUD::_on_Release_Btn_OK_pressed},
                         Ok{review_popup_, &HUD::_on_Review_Btn_OK_pressed},
                         Ok{autosave_popup_, &HUD::_on_Autosave_Btn_OK_pressed},
                         Ok{reset_popup_, &HUD::_on_Reset_Btn_OK_pressed}}) {
        if (!ok.popup->is_open()) continue;
        (this->*ok.handler)();
        return true;
    }
    return false;
}

std::vector<std::string> HUD::open_popups() const {
    std::vector<std::string> out;
    for (const engine::Control* c : std::initializer_list<const engine::Control*>{
             setting_popup_, news_popup_, reset_bg_, reset_popup_, autosave_bg_, autosave_popup_, review_bg_,
             review_popup_, release_bg_, release_popup_}) {
        if (c->visible) out.push_back(c->name());
    }
    return out;
}

}  // namespace sprout::game
