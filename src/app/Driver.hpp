#pragma once
// The automation driver: reads commands, one a line, and applies them to a
// running game between frames. It never runs frames itself; it tells its
// caller how many are due, so the same script runs headless or in the window.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.hpp"

namespace sprout::game {
class Game;
}

namespace sprout::app {

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& problem)
        : std::runtime_error("line " + std::to_string(line) + ": " + problem), line_number(line) {}
    int line_number;
};

struct DriverHooks {
    // Writes the current frame as a PNG; empty when there is no window.
    std::function<bool(const std::string& path)> screenshot;
    std::function<void(const std::string& text)> write_stdout;
};

class Driver {
public:
    Driver(game::Game& game, std::istream& script, DriverHooks hooks);

    // Applies commands until some frames are due (returns how many) or the
    // script ends (returns 0). Throws ScriptError on a bad line.
    std::int64_t next();
    bool finished() const { return finished_; }
    // Called after every frame: keeps the counts of each game minute while
    // the script runs.
    void after_frame();
    std::size_t minutes_kept() const { return minutes_.size(); }
    // The script asked the game to end.
    bool quit_requested() const { return quit_; }

private:
    void apply(const std::vector<std::string>& words, int line);
    void dump(const std::string& target, int line);
    void report(const std::string& path, int line);
    void set_field(const std::string& name, const std::string& field, const std::string& value, int line);
    void set_tile(const std::string& col, const std::string& row, const std::string& tile, int line);
    void touch(const std::vector<std::string>& words, int line);
    void press(const std::string& command, const std::string& button, int line);
    void wheel(const std::vector<std::string>& words, int line);
    void key(const std::string& name, int line);
    void send(engine::InputType type, int index, engine::Vec2 at);
    int free_index() const;

    game::Game* game_;
    std::istream* script_;
    DriverHooks hooks_;
    int line_ = 0;
    bool finished_ = false;
    bool quit_ = false;
    struct Counts {
        std::int64_t frame;
        double datetime;
        std::size_t creatures, natures, buildings_behind, buildings_front, specials;
    };
    Counts counts() const;
    std::vector<Counts> minutes_;
    double last_minute_ = -1.0;
    std::map<int, engine::Vec2> touches_;     // the script's touches that are down
    std::map<std::string, int> holds_;        // a held button -> its touch
};

}  // namespace sprout::app
