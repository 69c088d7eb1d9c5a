#pragma once
// The release of the locked creatures: the pending release_type, the press
// on a locked button, the release pop-up's two buttons and what the advert
// events do. The pictures (icons, the pop-up) are the view's.

#include <string>
#include <string_view>

#include "game/globals/Adverts.hpp"
#include "game/scenes/hud/Lockable.hpp"

namespace sprout::game {

class Game;

class ReleaseView {
public:
    // Locked icon on all four buttons, then the released icon on each released one.
    virtual void paint_lock_icons() = 0;
    virtual void open_release_popup(const LockableCreature& creature) = 0;
    // Whether or not it is open.
    virtual void close_release_popup() = 0;

protected:
    ~ReleaseView() = default;
};

class Release final : public ReleaseHost {
public:
    explicit Release(Game& game);
    ~Release();
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

    void set_view(ReleaseView* view) { view_ = view; }
    // Empty: no release pending.
    const std::string& release_type() const { return release_type_; }

    // A press on the button of a creature that is still locked.
    void press_locked(const LockableCreature& creature);
    void _open_release(std::string_view release_name);
    void _menu_lock_or_unlock();
    void _on_Release_Btn_OK_pressed();
    void _on_Release_Btn_Cancel_pressed();

    void release_pending() override;
    void release_everything() override;
    void close_release_popup() override;

private:
    Game* game_;
    ReleaseView* view_ = nullptr;
    std::string release_type_;
};

}  // namespace sprout::game
