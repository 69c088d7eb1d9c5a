/*
 * Decides by platform, review state and a roll whether a moment shows an advert or opens the
 * review prompt; the roll comes after those tests, so a failed test leaves the generator's
 * sequence untouched.
 */
#include "game/scenes/hud/Moments.hpp"

#include "game/Game.hpp"

namespace sprout::game {

bool Moments::android() const { return game_->system().os_name() == "Android"; }

bool Moments::one_in(int n) {
    ++draws_;
    return generator_.randi_range(0, n - 1) == 0;
}

void Moments::advert_moment_1100() {
    if (android() && one_in(2)) game_->adverts.show_ads();
}

void Moments::advert_moment_midnight() {
    if (android()) game_->adverts.show_ads();
}

void Moments::advert_moment_reset() {
    if (android() && one_in(3)) game_->adverts.show_ads();
}

void Moments::review_moment() {
    if (game_->data.isReviewed()) return;
    if (one_in(5) && open_review) open_review();
}

}  // namespace sprout::game
