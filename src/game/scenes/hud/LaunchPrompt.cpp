// The launch prompt: a window closed without Save keeps its world only in
// the autosave, and the next run's first autosave would replace it. So at
// launch, when the autosave holds a later and other world than the save, the
// player is asked before anything is written: OK continues from it (as the
// settings' row does), Cancel keeps the saved world.

#include "game/Game.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::game {

namespace {
constexpr ConfirmTexts kLaunchTexts{"LAUNCH_TITLE", "LAUNCH_DESC", "AUTOSAVE_BTN_OK", "AUTOSAVE_BTN_CANCEL",
                                    kLaunchTitle.font_size};
}  // namespace

void HUD::offer_autosave_at_launch() {
    if (!game_->data.autosave_holds_another_world()) return;
    game_->data.hold_autosave(true);
    launch_prompt_ = true;
    open_autosave_popup(kLaunchTexts);
}

}  // namespace sprout::game
