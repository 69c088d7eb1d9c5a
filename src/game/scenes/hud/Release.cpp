// The release of the four locked creatures: the release pop-up, and what
// the advert events do to the interface.

#include "game/scenes/hud/HUD.hpp"

#include "game/Game.hpp"
#include "game/scenes/hud/Lockable.hpp"

namespace sprout::game {

void HUD::_open_release(std::string_view release_name) {
    const LockableCreature* creature = lockable_by_release_name(release_name);
    if (!creature) return;
    // Opening it for another creature replaces the pending one.
    release_type = std::string(creature->release_name());
    release_popup_->set_texts(game_->strings,
                              {creature->title_key, "RELEASE_DESC", "RELEASE_BTN_OK", "RELEASE_BTN_CANCEL"});
    release_popup_->set_icon(game_->textures.get(creature->icon()));
    release_bg_->visible = true;
    release_popup_->open();
}

// The pop-up closes when the video that OK starts is closed.
void HUD::_on_Release_Btn_OK_pressed() { game_->adverts.show_ads(); }

void HUD::_on_Release_Btn_Cancel_pressed() { release_popup_->close(); }

void HUD::_on_ReleasePopup_popup_hide() { release_bg_->visible = false; }

void HUD::release_pending() {
    // Closing the pop-up leaves release_type alone, so a reward that comes
    // after the closed event, or from a timed advert, still releases it.
    if (const LockableCreature* creature = lockable_by_release_name(release_type)) {
        if (!is_released(game_->state, *creature)) show_unlocked(creature->unlocked_key);
        game_->state.*creature->flag() = true;
    }
    _menu_lock_or_unlock();
}

void HUD::release_everything() {
    bool all_were = true;
    for (const LockableCreature& c : kLockableCreatures) all_were = all_were && is_released(game_->state, c);
    if (!all_were) show_unlocked("DESC_UNLOCKED_ALL");
    game_->state.release_all();
    _menu_lock_or_unlock();
}

// The player sees what the video gave, on the tool menu's label.
void HUD::show_unlocked(std::string_view key) {
    _set_desc(key);
    hide_desc_timer_->start(kDescSeconds);
}

void HUD::close_release_popup() { release_popup_->close(); }

}  // namespace sprout::game
