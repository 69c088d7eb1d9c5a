/*
 * Starts an autosave at each timer timeout and collects it a fixed number of processed frames
 * later, switching frame processing on for that wait and off after it.
 */
#include "game/scenes/Autosave.hpp"

#include <memory>

#include "game/Game.hpp"

namespace sprout::game {

Autosave::Autosave(Game& game) : engine::Node("Autosave"), game_(&game) {
    timer_ = add(std::make_unique<engine::Timer>("AutosaveTimer", kPeriod));
}

void Autosave::_ready() {
    timer_->timeout.connect(id(), [this] { _on_AutosaveTimer_timeout(); });
    timer_->start(kPeriod);
    // The system may kill an app in the background without another word.
    game_->signal_app_background.connect(id(), [this] { game_->data.write_autosave(); });
}

void Autosave::_on_AutosaveTimer_timeout() {
    game_->data.start_autosave();
    frames_to_collect_ = kCollectAfterFrames;
    set_processing(true);
}

void Autosave::_process(double /*dt*/) {
    // Counted down before the test: from 30, the 30th call reaches 0 and collects.
    if (--frames_to_collect_ > 0) return;
    set_processing(false);
    game_->data.finish_autosave();
}

}  // namespace sprout::game
