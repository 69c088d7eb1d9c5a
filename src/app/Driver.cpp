#include "app/Driver.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Dump.hpp"
#include "game/Game.hpp"
#include "game/scenes/Things.hpp"

namespace sprout::app {

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

double real_arg(const std::string& text, int line, const char* what) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        throw ScriptError(line, std::string("bad ") + what + " '" + text + "'");
    }
    return value;
}

std::int64_t count_arg(const std::string& text, int line, const char* what) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0) {
        throw ScriptError(line, std::string("bad ") + what + " '" + text + "'");
    }
    return value;
}

void want_args(const std::vector<std::string>& words, std::size_t count, int line) {
    if (words.size() != count + 1) {
        throw ScriptError(line, "'" + words[0] + "' takes " + std::to_string(count) + " argument" +
                                    (count == 1 ? "" : "s"));
    }
}

}  // namespace

Driver::Driver(game::Game& game, std::istream& script, DriverHooks hooks)
    : game_(&game), script_(&script), hooks_(std::move(hooks)) {}

std::int64_t Driver::next() {
    std::string text;
    while (!finished_) {
        if (!std::getline(*script_, text)) {
            finished_ = true;
            break;
        }
        ++line_;
        const std::vector<std::string> words = split(text);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& cmd = words[0];
        if (cmd == "frames") {
            want_args(words, 1, line_);
            const std::int64_t n = count_arg(words[1], line_, "frame count");
            if (n > 0) return n;
            continue;
        }
        if (cmd == "seconds") {
            want_args(words, 1, line_);
            const double s = real_arg(words[1], line_, "seconds");
            if (s < 0.0 || s > 1.0e9) throw ScriptError(line_, "bad seconds '" + words[1] + "'");
            const auto n = static_cast<std::int64_t>(std::llround(s * 60.0));
            if (n > 0) return n;
            continue;
        }
        apply(words, line_);
    }
    return 0;
}

void Driver::apply(const std::vector<std::string>& words, int line) {
    const std::string& cmd = words[0];
    game::Game& g = *game_;
    if (cmd == "spawn") {
        if (words.size() == 2 && words[1] == "Special_UFO") {
            g.world.things->_spawn(nullptr, words[1]);
            return;
        }
        if (words.size() != 4) throw ScriptError(line, "'spawn' takes KIND X Y");
        const double x = real_arg(words[2], line, "x");
        const double y = real_arg(words[3], line, "y");
        g.world.things->spawn(words[1], {x, y});
        return;
    }
    if (cmd == "timescale") {
        want_args(words, 1, line);
        const std::int64_t n = count_arg(words[1], line, "time scale");
        if (n != 1 && n != 2 && n != 4 && n != 16) throw ScriptError(line, "time scale must be 1, 2, 4 or 16");
        g.tree.set_time_scale(static_cast<int>(n));
        return;
    }
    if (cmd == "save") {
        want_args(words, 0, line);
        g.data.save();
        return;
    }
    if (cmd == "dump") {
        want_args(words, 1, line);
        dump(words[1], line);
        return;
    }
    if (cmd == "screenshot") {
        want_args(words, 1, line);
        if (!hooks_.screenshot) throw ScriptError(line, "'screenshot' needs the window (run without --headless)");
        hooks_.screenshot(words[1]);
        return;
    }
    throw ScriptError(line, "unknown command '" + cmd + "'");
}

void Driver::dump(const std::string& target, int line) {
    const std::string text = dump_state(*game_, game_->global.take_played()).dump() + "\n";
    if (target == "-") {
        if (hooks_.write_stdout) hooks_.write_stdout(text);
        return;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw ScriptError(line, "cannot write dump to '" + target + "'");
}

}  // namespace sprout::app
