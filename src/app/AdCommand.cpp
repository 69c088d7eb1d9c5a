/*
 * Turns one `ad` script line into a call on the game's simulated advert or, for `watch`, into a
 * finger's press and release; a line it cannot carry out ends in a ScriptError.
 */
#include "app/AdCommand.hpp"

#include <charconv>

#include "app/Driver.hpp"
#include "game/Game.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::app {

void apply_ad_command(game::Game& game, const std::vector<std::string>& words, int line) {
    game::SimulatedAdvert* ad = game.simulated_ad();
    if (!ad) throw ScriptError(line, "'ad' needs the simulated adverts (--platform Android)");
    const std::string what = words.size() > 1 ? words[1] : "";
    // `fail` needs its code as a third word and the others stop at two, so `ad` alone and `ad
    // reward 5` are both refused here.
    const std::size_t args = what == "fail" ? 3 : 2;
    if (words.size() != args) throw ScriptError(line, "'ad' takes loaded, fail CODE, reward, close or watch");
    if (what == "loaded") return ad->finish_load();
    if (what == "reward") return ad->play_reward();
    if (what == "close") return ad->play_closed();
    if (what == "watch") {
        if (!ad->close_shown()) throw ScriptError(line, "no video has played to its end");
        // A finger on the close button, as the player's.
        const engine::Rect r = ad->close_rect();
        engine::InputEvent touch;
        touch.index = 9;
        touch.position = {r.x + r.w / 2.0, r.y + r.h / 2.0};
        game.input(touch);
        touch.type = engine::InputType::TouchRelease;
        game.input(touch);
        return;
    }
    if (what == "fail") {
        int code = 0;
        const std::string& text = words[2];
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
        // from_chars stops at the first character it cannot use, so `12x` reads as 12 with ptr
        // short of the end and is refused; `-3` passes.
        if (ec != std::errc{} || ptr != text.data() + text.size()) throw ScriptError(line, "bad code '" + text + "'");
        return ad->fail_load(code);
    }
    throw ScriptError(line, "'ad' takes loaded, fail CODE, reward, close or watch");
}

}  // namespace sprout::app
