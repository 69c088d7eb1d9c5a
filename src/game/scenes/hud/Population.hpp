#pragma once
// The population: a small counter at the top left of the interface
// (creatures, plants, buildings, as they are now) and, opened by tapping
// it, a panel with a chart of those counts over the last three game days,
// sampled each game minute. A tap on the open panel closes it again.

#include "engine/Control.hpp"
#include "engine/Node.hpp"
#include "game/scenes/hud/PopulationHistory.hpp"

namespace sprout::game {

class Game;

class Population : public engine::Node {
public:
    explicit Population(Game& game);

    PopulationCounts counts() const;
    const PopulationHistory& history() const { return history_; }
    bool panel_open() const;
    void toggle_panel();
    void close_panel();
    engine::ImageButton& counter() const { return *counter_; }
    engine::ImageButton& panel() const { return *panel_; }
    // Takes this minute's sample (the clock's minute tick calls it).
    void sample() { history_.sample(counts()); }

protected:
    void _ready() override;

private:
    Game* game_;
    PopulationHistory history_;
    engine::ImageButton* counter_ = nullptr;
    engine::ImageButton* panel_ = nullptr;
};

}  // namespace sprout::game
