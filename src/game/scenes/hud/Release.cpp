#include "game/scenes/hud/Release.hpp"

#include "game/Game.hpp"

namespace sprout::game {

Release::Release(Game& game) : game_(&game) { game_->adverts.set_host(this); }

Release::~Release() { game_->adverts.set_host(nullptr); }

void Release::press_locked(const LockableCreature& creature) {
    game_->global.output_sound("click");
    game_->state.active_menu.clear();
    _open_release(creature.release_name);
}

void Release::_open_release(std::string_view release_name) {
    const LockableCreature* creature = lockable_by_release_name(release_name);
    if (!creature) return;
    release_type_ = creature->release_name;
    if (view_) view_->open_release_popup(*creature);
}

void Release::_menu_lock_or_unlock() {
    if (view_) view_->paint_lock_icons();
    release_type_.clear();
}

void Release::_on_Release_Btn_OK_pressed() { game_->adverts.show_ads(); }

void Release::_on_Release_Btn_Cancel_pressed() { close_release_popup(); }

void Release::release_pending() {
    // Closing the pop-up leaves release_type alone, so a reward that comes
    // after the closed event, or from a timed advert, still releases it.
    if (const LockableCreature* creature = lockable_by_release_name(release_type_)) {
        game_->state.*creature->flag = true;
    }
    _menu_lock_or_unlock();
}

void Release::release_everything() {
    game_->state.release_all();
    _menu_lock_or_unlock();
}

void Release::close_release_popup() {
    if (view_) view_->close_release_popup();
}

}  // namespace sprout::game
