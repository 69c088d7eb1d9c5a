#pragma once
// The autosave's clock: every 10 game minutes the world goes to the
// autosave slot, beside the save file and never over it.

#include "engine/Node.hpp"
#include "engine/Timer.hpp"

namespace sprout::game {

class Game;

class Autosave : public engine::Node {
public:
    // Ten ticks of the clock's DateTimer.
    static constexpr double kPeriod = 10 * 0.5;

    explicit Autosave(Game& game);
    void _on_AutosaveTimer_timeout();

protected:
    void _ready() override;

private:
    Game* game_;
    engine::Timer* timer_;
};

}  // namespace sprout::game
