#pragma once
// A whole game, headless, in a temporary data folder, stepped frame by frame,
// and the small helpers that the game tests share.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Driver.hpp"
#include "art_manifest.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Clock.hpp"
#include "engine/FileStore.hpp"
#include "engine/NodeRef.hpp"
#include "engine/Timer.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/Things.hpp"
#include "platform/headless/HeadlessSystem.hpp"

namespace sprout::testing {

inline constexpr int kFps = 60;

// Whole frames that cover `seconds` of game time.
inline int frames_for(double seconds) { return static_cast<int>(std::ceil(seconds * kFps)); }

// The things of type T under `parent` whose names contain `part`, in child order.
template <class T = game::Thing>
std::vector<T*> all_of(const engine::Node& parent, std::string_view part = {}) {
    std::vector<T*> out;
    for (const auto& child : parent.children()) {
        auto* t = dynamic_cast<T*>(child.get());
        if (t && t->is(part)) out.push_back(t);
    }
    return out;
}

class TestWorld {
public:
    explicit TestWorld(engine::LocalTime clock = {9, 5, 7}, std::optional<std::uint64_t> seed = 1)
        : dir_(make_dir()), clock_(clock), seed_(seed) {}
    ~TestWorld() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes the save file before start() reads it.
    void write_save(const std::string& text) {
        std::ofstream(dir_ / "game-data.json", std::ios::binary) << text;
    }
    std::string read_save() const {
        std::ifstream in(dir_ / "game-data.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    game::Game& start(engine::FileOps* files = nullptr) {
        game_ = std::make_unique<game::Game>(game::GameConfig{files ? *files : files_, audio_, system_, clock_,
                                                              assets::art_sheet(), dir_.string(), seed_,
                                                              SPROUT_TRANSLATIONS_DIR, language});
        game_->log.echo = false;  // the tests read the log's lines instead
        game_->start();
        return *game_;
    }
    // The program starting again on the same data folder.
    game::Game& restart(engine::FileOps* files = nullptr) {
        game_.reset();
        return start(files);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game_->frame_exact();
    }

    std::string language;  // asked for at the next start; empty: the system's

    game::Game& game() { return *game_; }
    game::Things& things() { return *game_->world.things; }
    engine::Node& layer(game::Layer l) { return things().layer(l); }
    void spawn(std::string_view kind, double x, double y) { things().spawn(kind, {x, y}); }
    // The things of a layer (or of Things itself), in child order.
    static std::vector<game::Thing*> things_of(const engine::Node& parent) { return all_of(parent); }
    std::vector<game::Thing*> things_of(game::Layer l) { return things_of(layer(l)); }
    const std::filesystem::path& dir() const { return dir_; }
    platform::HeadlessSystem& system() { return system_; }

private:
    static std::filesystem::path make_dir() {
        static int counter = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("sprout_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(p);
        return p;
    }

    std::filesystem::path dir_;
    engine::SteppedClock clock_;
    std::optional<std::uint64_t> seed_;
    engine::PosixFileOps files_;
    engine::NullAudio audio_;
    platform::HeadlessSystem system_;
    std::unique_ptr<game::Game> game_;
};

// The world director's timer: on its ticks zombies, sites, plants and
// carnivores arrive on their own.
inline engine::Timer& common_timer(TestWorld& w) {
    return *dynamic_cast<engine::Timer*>(w.things().find_child_named("CommonTimer"));
}

// Started with the director idle, so the world holds only what the test puts in.
inline game::Game& start_quiet(TestWorld& w) {
    game::Game& g = w.start();
    common_timer(w).stop();
    return g;
}

// The time of day stays where the test puts it.
inline void hold_clock(TestWorld& w, double datetime) {
    dynamic_cast<engine::Timer*>(w.game().world.hud->find_child_named("DateTimer"))->stop();
    w.game().data.set_datetime(datetime);
}

// Night, held there, so zombies live through the test.
inline void hold_night(TestWorld& w) { hold_clock(w, 1200); }

// Where a new thing of `kind` goes, as the game itself decides: a layer, or
// Things itself for effects.
inline engine::Node& layer_of(TestWorld& w, std::string_view kind) {
    engine::Node* layer = w.things().layer_for(kind, true);
    if (!layer) throw std::invalid_argument("no layer takes " + std::string(kind));
    return *layer;
}

// The things of type T whose names contain `kind`, where things of `kind` go.
template <class T = game::Thing>
std::vector<T*> all_of(TestWorld& w, std::string_view kind) {
    return all_of<T>(layer_of(w, kind), kind);
}

template <class T = game::Thing>
T* newest(const engine::Node& parent, std::string_view part) {
    const std::vector<T*> all = all_of<T>(parent, part);
    return all.empty() ? nullptr : all.back();
}
template <class T = game::Thing>
T* newest(TestWorld& w, std::string_view kind) {
    return newest<T>(layer_of(w, kind), kind);
}

// A new thing of `kind` spawned at (x, y), once it has joined: the newest one
// standing there.
template <class T = game::Thing>
T* place(TestWorld& w, std::string_view kind, double x, double y = game::GROUND_POS) {
    w.spawn(kind, x, y);
    w.frames(1);
    const std::vector<T*> all = all_of<T>(w, kind);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->position == engine::Vec2{x, y}) return *it;
    }
    return nullptr;
}

// As place, but a creature stands still until the test moves it.
template <class T = game::Thing>
T* place_still(TestWorld& w, std::string_view kind, double x, double y = game::GROUND_POS) {
    T* t = place<T>(w, kind, x, y);
    if (t && t->is("Creature")) t->params.set("speed", 0);
    return t;
}

// Stand-ins that the counts see: plain nodes with thing names, which neither
// act, fight nor can be picked for anything.
inline void add_stand_ins(TestWorld& w, game::Layer layer, const std::string& kind, int count) {
    static int serial = 0;
    for (int i = 0; i < count; ++i) {
        w.layer(layer).add_child(std::make_unique<engine::Node>(kind + "_0_" + std::to_string(++serial)));
    }
}

// Lays a tile (or empty cells, for an empty name) on the surface row from
// one column to another, both included.
inline void lay_surface(TestWorld& w, int first_col, int last_col, std::string_view tile) {
    engine::TileMap& map = w.game().world.ground->tile_map();
    const int id = tile.empty() ? -1 : map.tile_set().id_of(tile);
    ASSERT_TRUE(tile.empty() || id >= 0) << tile;
    for (int col = first_col; col <= last_col; ++col) map.set_cell({col, game::TILE_1ST_POS}, id);
}

// Whole frames that one run of a thing's clip lasts.
inline int clip_frames(const game::Thing& t, std::string_view clip) {
    return frames_for(t.animation()->clip_length(clip));
}

// The names on a list of references; "(gone)" for one whose thing was freed.
inline std::vector<std::string> names_in(const std::vector<engine::NodeRef<game::Thing>>& list) {
    std::vector<std::string> out;
    for (const auto& ref : list) out.push_back(ref.get() ? ref.get()->name() : "(gone)");
    return out;
}

inline std::vector<std::string> keys_of(const game::Json& object) {
    std::vector<std::string> out;
    for (const auto& item : object.items()) out.push_back(item.key());
    return out;
}

// What an automation script printed, and the dumps among it.
struct ScriptRun {
    std::string out;
    std::vector<game::Json> dumps;
};

// Runs the script as the headless program does, frame by frame.
inline ScriptRun run_script(TestWorld& world, const std::string& script) {
    ScriptRun result;
    std::istringstream in(script);
    app::Driver driver(world.game(), in, {{}, [&](const std::string& text) { result.out += text; }});
    while (const std::int64_t frames = driver.next()) {
        for (std::int64_t i = 0; i < frames; ++i) {
            world.frames(1);
            driver.after_frame();
        }
    }
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') result.dumps.push_back(game::Json::parse(line));
    }
    return result;
}

}  // namespace sprout::testing
