/*
 * Plays a text script into the game. next() reads lines and applies each command at once, until
 * one asks for time; it then returns that number of frames for its caller to run, and 0 when the
 * script is over. Pointer commands meet in send(), which keeps the fingers now down in touches_,
 * so `touch`, `press` and `hold` share one set of indices. after_frame() gathers rows of counts
 * between lines, and `report` writes them out. A bad line throws a ScriptError with its number.
 */
#include "app/Driver.hpp"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/AdCommand.hpp"
#include "app/Dump.hpp"
#include "engine/NumberText.hpp"
#include "game/Game.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/creatures/Creature.hpp"

namespace sprout::app {

namespace {

// The words of a line up to a word that begins a comment.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // `>>` never yields an empty word, so w[0] exists. Only a leading # ends the line: `frames 5 #
    // wait` gives two words, while `a#b` stays whole.
    for (std::string w; in >> w && w[0] != '#';) words.push_back(w);
    return words;
}

// One line may run the game for about 19 days of play, not for ever.
constexpr std::int64_t kMaxFrames = 100'000'000;

std::int64_t within_limit(std::int64_t frames, const std::string& text, int line) {
    if (frames > kMaxFrames) {
        throw ScriptError(line, "'" + text + "' is more than a line may run (" + std::to_string(kMaxFrames) +
                                    " frames, about 19 days of play)");
    }
    return frames;
}

// The whole word must be a finite number: `1.5x` leaves ptr short of the end and is refused.
// Callers can compare and round the result without meeting NaN or infinity.
double real_arg(const std::string& text, int line, const char* what) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::read_real(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        throw ScriptError(line, std::string("bad ") + what + " '" + text + "'");
    }
    return value;
}

// Reads into a signed type so that `-3` parses and is then refused by the sign test; a number too
// big for 64 bits is refused through ec.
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
    // The command is itself words[0], hence the one extra: `set` with its 3 arguments is 4 words.
    if (words.size() != count + 1) {
        throw ScriptError(line, "'" + words[0] + "' takes " + std::to_string(count) + " argument" +
                                    (count == 1 ? "" : "s"));
    }
}

}  // namespace

// Only pointers to the game and the script stream are kept, so both must outlive the driver.
Driver::Driver(game::Game& game, std::istream& script, DriverHooks hooks)
    : game_(&game), script_(&script), hooks_(std::move(hooks)) {}

// A positive result means time to run, and the following call resumes at the line after. `frames
// 0` runs nothing and reading goes on, so 0 is left to mean the end; once finished_ is set, later
// calls return 0 without reading.
std::int64_t Driver::next() {
    std::string text;
    while (!finished_) {
        if (!std::getline(*script_, text)) {
            finished_ = true;
            break;
        }
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // script's own lines.
        ++line_;
        const std::vector<std::string> words = split(text);
        if (words.empty()) continue;
        const std::string& cmd = words[0];
        if (cmd == "frames") {
            want_args(words, 1, line_);
            const std::int64_t n = within_limit(count_arg(words[1], line_, "frame count"), words[1], line_);
            if (n > 0) return n;
            continue;
        }
        if (cmd == "seconds") {
            want_args(words, 1, line_);
            const double s = real_arg(words[1], line_, "seconds");
            if (s < 0.0) throw ScriptError(line_, "bad seconds '" + words[1] + "'");
            // Tested before rounding, since a value like 1e300 would not fit the integer. The
            // kMaxFrames + 1 is passed only to make within_limit() throw its message.
            if (s * 60.0 > static_cast<double>(kMaxFrames)) within_limit(kMaxFrames + 1, words[1], line_);
            // Rounds to the nearest frame at 60 a second: 0.5 gives 30, 0.01 (0.6 of a frame)
            // gives 1, and 0.005 (0.3) gives 0 and runs nothing.
            const auto n = static_cast<std::int64_t>(std::llround(s * 60.0));
            if (n > 0) return n;
            continue;
        }
        apply(words, line_);
        // The game closed (Exit, Esc): nothing after this line runs.
        if (game_->closing()) {
            quit_ = true;
            finished_ = true;
        }
    }
    return 0;
}

// Each branch checks its words, acts and returns, so reaching the bottom means no command matched.
// None of them runs a frame: several commands in a row act on the same moment of the game.
void Driver::apply(const std::vector<std::string>& words, int line) {
    const std::string& cmd = words[0];
    game::Game& g = *game_;
    if (cmd == "spawn") {
        // This kind may be given without a place and then goes through spawn_new(). With X and Y
        // it takes the ordinary path below, like the other kinds.
        if (words.size() == 2 && words[1] == "Special_UFO") {
            g.world.things->spawn_new(words[1]);
            return;
        }
        if (words.size() != 4) throw ScriptError(line, "'spawn' takes KIND X Y");
        if (!game::Things::resolve_new(words[1])) {
            throw ScriptError(line, "no kind '" + words[1] + "' to spawn (sprout --list-kinds names them)");
        }
        const double x = real_arg(words[2], line, "x");
        const double y = real_arg(words[3], line, "y");
        g.world.things->spawn(words[1], {x, y});
        return;
    }
    if (cmd == "timescale") {
        want_args(words, 1, line);
        const std::int64_t n = count_arg(words[1], line, "time scale");
        // Checked while still 64 bits wide, so the narrowing to int below cannot change the value.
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
        // A missing screenshot hook is an error, whereas `stats` and `dump -` drop their text
        // silently when write_stdout is not set.
        if (!hooks_.screenshot) throw ScriptError(line, "'screenshot' needs the window (run without --headless)");
        if (!hooks_.screenshot(words[1])) throw ScriptError(line, "cannot write screenshot to '" + words[1] + "'");
        return;
    }
    if (cmd == "stats") {
        want_args(words, 0, line);
        const Counts c = counts();
        // Room for the longest line: 20 characters for the frame, 13 for %g, five counts of up to
        // 20 digits, and 8 for spaces, newline and terminator make 141.
        char text[160];
        std::snprintf(text, sizeof text, "%lld %g %zu %zu %zu %zu %zu\n", static_cast<long long>(c.frame), c.datetime,
                      c.creatures, c.natures, c.buildings_behind, c.buildings_front, c.specials);
        if (hooks_.write_stdout) hooks_.write_stdout(text);
        return;
    }
    if (cmd == "report") {
        want_args(words, 1, line);
        report(words[1], line);
        return;
    }
    if (cmd == "quit") {
        want_args(words, 0, line);
        // finished_ stops the reading; quit_ tells an asked-for end from a script that merely ran
        // out of lines, which sets finished_ alone.
        quit_ = true;
        finished_ = true;
        return;
    }
    if (cmd == "set") {
        want_args(words, 3, line);
        set_field(words[1], words[2], words[3], line);
        return;
    }
    if (cmd == "datetime") {
        want_args(words, 1, line);
        const std::int64_t minutes = count_arg(words[1], line, "datetime");
        // A day has 24 * 60 = 1440 minutes, numbered from 0. The clock and the HUD's label are set
        // by separate calls, so a change here must keep both.
        if (minutes > 1439) throw ScriptError(line, "datetime must be a whole minute 0 to 1439");
        g.data.set_datetime(static_cast<double>(minutes));
        g.world.hud->_set_dateLabel(minutes);
        return;
    }
    if (cmd == "ad") {
        apply_ad_command(g, words, line);
        return;
    }
    if (cmd == "tile") {
        want_args(words, 3, line);
        set_tile(words[1], words[2], words[3], line);
        return;
    }
    if (cmd == "touch") {
        touch(words, line);
        return;
    }
    if (cmd == "press" || cmd == "hold" || cmd == "release") {
        want_args(words, 1, line);
        press(cmd, words[1], line);
        return;
    }
    if (cmd == "key") {
        want_args(words, 1, line);
        key(words[1], line);
        return;
    }
    if (cmd == "wheel") {
        want_args(words, 3, line);
        wheel(words, line);
        return;
    }
    throw ScriptError(line, "unknown command '" + cmd + "'");
}

// Lowest index not in use: with 0, 1 and 3 down it gives 2. This lets a button be pressed while
// other fingers stay down.
int Driver::free_index() const {
    int index = 0;
    while (touches_.contains(index)) ++index;
    return index;
}

void Driver::send(engine::InputType type, int index, engine::Vec2 at) {
    engine::InputEvent event;
    event.type = type;
    event.index = index;
    event.position = at;
    // Must come before touches_ is updated, as it needs the finger's previous place: a drag from
    // (10, 10) to (25, 10) has relative (15, 0). A new press has no entry and leaves relative as
    // it was built.
    if (const auto it = touches_.find(index); it != touches_.end()) event.relative = at - it->second;
    if (type == engine::InputType::TouchRelease) touches_.erase(index);
    else touches_[index] = at;
    game_->input(event);
}

void Driver::touch(const std::vector<std::string>& words, int line) {
    if (words.size() != 4 && words.size() != 5) throw ScriptError(line, "'touch' takes down|move|up X Y [INDEX]");
    const std::string& phase = words[1];
    const engine::Vec2 at{real_arg(words[2], line, "x"), real_arg(words[3], line, "y")};
    const std::int64_t index = words.size() == 5 ? count_arg(words[4], line, "touch index") : 0;
    if (index > 9) throw ScriptError(line, "a touch index is 0 to 9");
    const int i = static_cast<int>(index);
    // Held buttons count too: after a `hold` that took index 0, `touch down` without an index is
    // refused, because it also means finger 0.
    const bool down = touches_.contains(i);
    if (phase == "down") {
        if (down) throw ScriptError(line, "touch " + std::to_string(i) + " is already down");
        send(engine::InputType::TouchPress, i, at);
    } else if (phase == "move" || phase == "up") {
        if (!down) throw ScriptError(line, "touch " + std::to_string(i) + " is not down");
        send(phase == "move" ? engine::InputType::TouchDrag : engine::InputType::TouchRelease, i, at);
    } else {
        throw ScriptError(line, "'touch' takes down, move or up, not '" + phase + "'");
    }
}

void Driver::press(const std::string& command, const std::string& button, int line) {
    game::HUD& hud = *game_->world.hud;
    engine::Control* control = hud.control(button);
    if (!control) throw ScriptError(line, "no control named '" + button + "'");
    if (command == "release") {
        const auto it = holds_.find(button);
        if (it == holds_.end()) throw ScriptError(line, "'" + button + "' is not held");
        // Copied out first, because erasing the entry invalidates the iterator. The finger then
        // lifts at its last known place, with no check that the button is still shown.
        const int index = it->second;
        holds_.erase(it);
        send(engine::InputType::TouchRelease, index, touches_.at(index));
        return;
    }
    // A player scrolls the list to a button before pressing it.
    if (control->parent() == &hud.menu_list().content()) hud.menu_list().scroll_into_view(*control);
    if (!control->is_visible_in_tree()) throw ScriptError(line, "'" + button + "' is not shown");
    // Read after any scrolling, so the centre is where the button stands now: x 100 and width 40
    // give 120.
    const engine::Rect r = control->screen_rect();
    const engine::Vec2 centre{r.x + r.w / 2.0, r.y + r.h / 2.0};
    const int index = free_index();
    send(engine::InputType::TouchPress, index, centre);
    if (command == "hold") {
        holds_[button] = index;
        return;
    }
    // A plain `press` goes down and up within one call, with no frame between; `hold` is the way
    // to let frames pass with the button down.
    send(engine::InputType::TouchRelease, index, centre);
}

void Driver::key(const std::string& name, int line) {
    struct KeyName {
        const char* name;
        engine::Key key;
    };
    static constexpr KeyName kKeys[] = {{"t", engine::Key::t},         {"escape", engine::Key::escape},
                                        {"enter", engine::Key::enter}, {"p", engine::Key::p},
                                        {"space", engine::Key::space}};
    for (const KeyName& k : kKeys) {
        if (name != k.name) continue;
        engine::InputEvent event;
        event.type = engine::InputType::Key;
        event.key = k.key;
        game_->input(event);
        return;
    }
    throw ScriptError(line, "no key named '" + name + "' (t, escape, enter, p, space)");
}

void Driver::wheel(const std::vector<std::string>& words, int line) {
    const double notches = real_arg(words[1], line, "notches");
    // Whole notches of either sign up to 1000: `-3` passes, `1.5` does not.
    if (notches != std::floor(notches) || std::fabs(notches) > 1000.0) {
        throw ScriptError(line, "notches are a whole number");
    }
    engine::InputEvent event;
    event.type = engine::InputType::Wheel;
    event.notches = notches;
    event.position = {real_arg(words[2], line, "x"), real_arg(words[3], line, "y")};
    game_->input(event);
}

void Driver::set_field(const std::string& name, const std::string& field, const std::string& value, int line) {
    game::Thing* thing = nullptr;
    // The search ends with the first layer that yields a thing; within a layer the last child of
    // that name decides.
    for (std::size_t i = 0; i < game::kLayerNames.size() && !thing; ++i) {
        for (const auto& child : game_->world.things->layer(static_cast<game::Layer>(i)).children()) {
            if (child->name() == name) thing = game::as_thing(child.get());
        }
    }
    if (!thing) throw ScriptError(line, "no living thing named '" + name + "'");
    // These two are members of Creature and not params, so they are handled before the params
    // lookup. The virus flag goes through set_virus(), the other is assigned directly.
    if (field == "isVirus" || field == "isUfo") {
        auto* creature = game::as<game::Creature>(thing);
        if (!creature) throw ScriptError(line, "'" + name + "' has no " + field);
        if (value != "true" && value != "false") throw ScriptError(line, field + " must be true or false");
        if (field == "isVirus") {
            creature->set_virus(value == "true");
        } else {
            creature->isUfo = value == "true";
        }
        return;
    }
    // Only a param the thing already has can be set, so a misspelt field is reported.
    if (!thing->params.has(field)) throw ScriptError(line, "'" + name + "' has no param '" + field + "'");
    thing->params.set(field, real_arg(value, line, "value"));
}

void Driver::set_tile(const std::string& col, const std::string& row, const std::string& tile, int line) {
    const double c = real_arg(col, line, "column");
    const double r = real_arg(row, line, "row");
    // The range test keeps the casts to int below within bounds, and the floor test refuses a cell
    // such as 2.5.
    if (c != std::floor(c) || r != std::floor(r) || std::fabs(c) > 1.0e6 || std::fabs(r) > 1.0e6) {
        throw ScriptError(line, "a cell is two whole numbers");
    }
    engine::TileMap& map = game_->world.ground->tile_map();
    // -1 empties the cell. An unknown name also gives a negative id, so it has to be refused
    // before set_cell() or a typo could clear the tile.
    int id = -1;
    if (tile != "empty") {
        id = map.tile_set().id_of(tile);
        if (id < 0) throw ScriptError(line, "no tile named '" + tile + "'");
    }
    map.set_cell({static_cast<int>(c), static_cast<int>(r)}, id);
}

// Values are matched to the fields of Counts by position, so their order matters. The two special
// layers are added up: 2 in front and 1 behind count as 3.
Driver::Counts Driver::counts() const {
    const game::Things& things = *game_->world.things;
    auto size = [&](game::Layer l) { return things.layer(l).child_count(); };
    return {game_->tree.frame(),
            game_->data.datetime(),
            size(game::Layer::Creatures),
            size(game::Layer::Natures),
            size(game::Layer::Buildings_Behind),
            size(game::Layer::Buildings_Front),
            size(game::Layer::Specials_Front) + size(game::Layer::Specials_Behind)};
}

void Driver::after_frame() {
    // Only a line of the script can ask for the counts.
    if (finished_) {
        minutes_ = {};
        return;
    }
    const double minute = game_->data.datetime();
    // An exact comparison: frames at 600, 600 and 601 add two rows, each with the counts of the
    // first frame at that value.
    if (minute == last_minute_) return;
    last_minute_ = minute;
    minutes_.push_back(counts());
}

// The rows are kept after writing, so a later report to the same path replaces the file with the
// earlier rows and the new ones.
void Driver::report(const std::string& path, int line) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "frame,datetime,creatures,natures,buildings_behind,buildings_front,specials\n";
    for (const Counts& c : minutes_) {
        out << c.frame << ',' << c.datetime << ',' << c.creatures << ',' << c.natures << ',' << c.buildings_behind
            << ',' << c.buildings_front << ',' << c.specials << '\n';
    }
    // Testing once at the end also catches a file that did not open, as writes to a failed stream
    // do nothing.
    if (!out) throw ScriptError(line, "cannot write report to '" + path + "'");
}

void Driver::dump(const std::string& target, int line) {
    // The text is complete before the file is opened and truncated, so a throw while building it
    // leaves an earlier dump intact.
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
