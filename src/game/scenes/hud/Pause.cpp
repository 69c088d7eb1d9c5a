// Pause: P, Space or the pause button beside the time scale. While paused
// no fixed step runs and the clock stands still; the interface, the camera
// and placing go on, and what is placed waits with the rest. A pause is the
// player's, never the world's: it is not saved.

#include "game/Game.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::game {

namespace {
constexpr double kPausedSize = 22.0;  // as a pop-up's title
}  // namespace

void HUD::build_pause() {
    pause_ = add(std::make_unique<engine::ImageButton>("Button_Pause", engine::Vec2{56.0, 56.0}));
    pause_->normal = game_->textures.get("menu_pause");
    pause_->pressed_overlay = game_->textures.get("menu_pressed");
    pause_->pressed.connect(id(), [this] { _on_Button_Pause_pressed(); });
    paused_label_ = add(std::make_unique<engine::Label>("PausedLabel", kPausedSize));
    paused_label_->font_color = {1.0, 1.0, 1.0, 1.0};
    paused_label_->shadow_color = {0.13, 0.13, 0.2, 0.9};
    paused_label_->align = 0.5;
    paused_label_->visible = false;
}

void HUD::_on_Button_Pause_pressed() {
    game_->global.output_sound("click");
    toggle_pause();
}

void HUD::toggle_pause() {
    engine::SceneTree& tree = game_->tree;
    tree.set_paused(!tree.paused());
    show_pause();
}

void HUD::show_pause() {
    const bool paused = game_->tree.paused();
    pause_->normal = game_->textures.get(paused ? "menu_play" : "menu_pause");
    paused_label_->visible = paused;
    paused_label_->text = game_->strings.tr("PAUSED_TITLE");
}

}  // namespace sprout::game
