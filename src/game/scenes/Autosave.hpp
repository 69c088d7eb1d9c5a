#pragma once
// The autosave's clock: every 10 game minutes the world goes to the
// autosave slot, beside the save file and never over it. The timer's
// autosave writes on a thread of its own and is collected (its problems
// logged) a fixed number of frames later, so the log does not depend on how
// fast the thread was; the background and closing saves write at once.

#include "engine/Node.hpp"
#include "engine/Timer.hpp"

namespace sprout::game {

class Game;

class Autosave : public engine::Node {
public:
    // Ten ticks of the clock's DateTimer.
    static constexpr double kPeriod = 10 * 0.5;
    // Half a second at 60 frames a second: time enough for the writing.
    static constexpr int kCollectAfterFrames = 30;

    explicit Autosave(Game& game);
    void _on_AutosaveTimer_timeout();

protected:
    void _ready() override;
    void _process(double dt) override;

private:
    Game* game_;
    engine::Timer* timer_;
    int frames_to_collect_ = 0;
};

}  // namespace sprout::game
