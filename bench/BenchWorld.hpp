#pragma once
// A whole headless game for the benchmarks, with its save folder in memory
// so that no figure waits on a disk, and the villages the benchmarks step:
// N things in the proportions of a grown village (45% creatures, 35% plants,
// 15% buildings, 5% tool objects in the air) laid along the strip from a
// fixed seed, so that every run builds the same world. Every village is the
// one strip a player has, however many things it holds: each is placed as
// the tools place it (creatures, plants and buildings on the ground line,
// tool objects in the air), never on ground no player can reach.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art_manifest.hpp"
#include "engine/Clock.hpp"
#include "engine/MemoryFileOps.hpp"
#include "engine/Random.hpp"
#include "engine/TileMap.hpp"
#include "game/Game.hpp"
#include "game/globals/KindInfo.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/Things.hpp"
#include "platform/headless/HeadlessSystem.hpp"

namespace sprout::bench {

inline constexpr std::uint64_t kRunSeed = 20240611;
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr std::size_t kBirthFrames = 60;


struct Village {
    int things = 1000;
    bool night = false;           // 21:00, with zombies among the creatures
    bool creatures_only = false;  // every thing a creature
    // Humans that land on a door go in at once; replacing what went in
    // keeps the village at its size and in its proportions.
    bool settle = true;
    std::uint64_t layout_seed = 7;

    double x_min() const { return -500.0; }
    double x_max() const { return 1600.0; }
    // Inside CreatureMinPos..CreatureMaxPos, or they leave on their first step.
    double creature_x_max() const { return 1570.0; }
};

struct Weighted {
    std::string_view kind;
    int weight;
};

// The kinds of each family and how common each is in a grown village.
inline constexpr Weighted kDayCreatures[] = {
    {"Creature_Human_1", 4}, {"Creature_Human_2", 3},  {"Creature_Human_3", 2},   {"Creature_Human_Archer", 1},
    {"Creature_Human_Knight", 1}, {"Creature_Human_Lady", 1}, {"Creature_Human_Nun", 1}, {"Creature_Samurai", 1},
    {"Creature_Rabbit", 3},  {"Creature_Deer", 2},     {"Creature_Cat", 2},       {"Creature_Squirrel", 2},
    {"Creature_Pigeon", 2},  {"Creature_Bee", 1},      {"Creature_Butterfly", 1}, {"Creature_Fox", 1},
    {"Creature_Snake", 1},
};
inline constexpr Weighted kNightCreatures[] = {
    {"Creature_Human_1", 4},      {"Creature_Human_2", 3},     {"Creature_Human_3", 2},
    {"Creature_Human_Archer", 3}, {"Creature_Human_Knight", 1}, {"Creature_Samurai", 1},
    {"Creature_Rabbit", 2},       {"Creature_Deer", 1},        {"Creature_Pigeon", 1},
    {"Creature_Zombie_1", 4},     {"Creature_Zombie_Dog", 1},
};
inline constexpr Weighted kPlants[] = {
    {"Nature_Grass_1", 5},       {"Nature_Flower_Red", 1}, {"Nature_Flower_Yellow", 1}, {"Nature_Flower_Purple", 1},
    {"Nature_Tree_1", 3},        {"Nature_Tree_Conifer", 1},
};
inline constexpr Weighted kBuildings[] = {
    {"Building_House_1", 3},   {"Building_House_2", 2},  {"Building_House_3_a", 1}, {"Building_House_3_b", 1},
    {"Building_House_3_c", 1}, {"Building_Bonfire", 1},  {"Building_Windmill", 1},  {"Building_Cafe_1", 1},
    {"Building_Church_1", 1},  {"Building_Tower", 1},    {"Building_Barricade_1", 1}, {"Building_FerrisWheel", 1},
};
inline constexpr Weighted kTools[] = {
    {"Special_Water", 1}, {"Special_Soil", 1},    {"Special_Sand", 1},   {"Special_Meadow", 1},
    {"Special_Snow", 1},  {"Special_Brick", 1},   {"Special_SpeedUp", 1}, {"Special_Hunger", 1},
};

template <std::size_t K>
std::string_view pick(engine::Random& r, const Weighted (&table)[K]) {
    int total = 0;
    for (const Weighted& w : table) total += w.weight;
    auto roll = r.randi_range(0, total - 1);
    for (const Weighted& w : table) {
        if (roll < w.weight) return w.kind;
        roll -= w.weight;
    }
    return table[0].kind;
}

struct Placement {
    std::string_view kind;
    engine::Vec2 at;
};

// Every 20 things hold 9 creatures, 7 plants, 3 buildings and 1 tool object,
// so any prefix of the layout keeps the village's proportions.
inline std::vector<Placement> village_layout(const Village& v) {
    static constexpr char kPattern[] = "CPCBCPCTPCBCPCPBCPCP";
    engine::Random r(v.layout_seed);
    std::vector<Placement> out;
    out.reserve(static_cast<std::size_t>(v.things));
    for (int i = 0; i < v.things; ++i) {
        switch (v.creatures_only ? 'C' : kPattern[i % 20]) {
            case 'C':
                out.push_back({v.night ? pick(r, kNightCreatures) : pick(r, kDayCreatures),
                               {r.randf_range(v.x_min(), v.creature_x_max()), 448.0}});
                break;
            case 'P': out.push_back({pick(r, kPlants), {r.randf_range(v.x_min(), v.x_max()), 448.0}}); break;
            case 'B': out.push_back({pick(r, kBuildings), {r.randf_range(v.x_min(), v.x_max()), 448.0}}); break;
            default: out.push_back({pick(r, kTools), {r.randf_range(v.x_min(), v.x_max()), r.randf_range(120.0, 380.0)}});
        }
    }
    return out;
}

class BenchWorld {
public:
    explicit BenchWorld(engine::LocalTime clock = {12, 0, 0}, std::uint64_t seed = kRunSeed)
        : clock_(clock), seed_(seed) {}
    ~BenchWorld() { game_.reset(); }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // Starts on whatever the memory folder holds: nothing means a new world.
    game::Game& start() {
        game_ = std::make_unique<game::Game>(
            game::GameConfig{files_, audio_, system_, clock_, assets::art_sheet(), "/bench", seed_});
        game_->log.echo = false;
        game_->start();
        return *game_;
    }

    // Spawns the village and runs the frame at whose end it joins; with
    // `settle`, tops up what went in through doors, a few rounds.
    void populate(const Village& v) {
        if (v.night) {
            game_->data.set_datetime(1260.0);
            game_->world.hud->_set_dateLabel(1260);
        }
        const std::vector<Placement> layout = village_layout(v);
        std::map<std::string_view, int> wanted;
        // Born over a second, a batch a frame, as a world that grew: things
        // born in one frame would all tick on the same frame every second.
        const std::size_t batch = (layout.size() + kBirthFrames - 1) / kBirthFrames;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            game_->world.things->spawn(layout[i].kind, layout[i].at);
            ++wanted[layout[i].kind];
            if ((i + 1) % batch == 0) frame();
        }
        frames(2);
        engine::Random r(v.layout_seed + 1);
        for (int round = 0; v.settle && round < 8; ++round) {
            std::map<std::string_view, int> have = kind_counts();
            int spawned = 0;
            for (const Placement& p : layout) {
                if (have[p.kind] >= wanted[p.kind]) continue;
                ++have[p.kind];
                ++spawned;
                game_->world.things->spawn(p.kind, {r.randf_range(v.x_min(), v.creature_x_max()), p.at.y});
            }
            if (spawned == 0) break;
            frames(2);
        }
    }
    // Only the things of the layout that fall in [x_lo, x_hi).
    void populate_window(const Village& v, double x_lo, double x_hi) {
        if (v.night) {
            game_->data.set_datetime(1260.0);
            game_->world.hud->_set_dateLabel(1260);
        }
        // Born on the same frames as in populate(), so both worlds have
        // lived as long and their clips stand at the same frames.
        const std::vector<Placement> layout = village_layout(v);
        const std::size_t batch = (layout.size() + kBirthFrames - 1) / kBirthFrames;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const Placement& p = layout[i];
            if (p.at.x >= x_lo && p.at.x < x_hi) game_->world.things->spawn(p.kind, p.at);
            if ((i + 1) % batch == 0) frame();
        }
        frames(2);
    }

    void frame() {
        game_->frame_exact();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    game::Game& game() { return *game_; }
    engine::MemoryFileOps& files() { return files_; }
    std::string save_path() const { return "/bench/game-data.json"; }

    std::map<std::string_view, int> kind_counts() const {
        std::map<std::string_view, int> out;
        const game::Things& things = *game_->world.things;
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
            for (const auto& child : things.layer(static_cast<game::Layer>(i)).children()) {
                if (const auto* t = dynamic_cast<const game::Thing*>(child.get())) ++out[t->kind().name];
            }
        }
        return out;
    }

    // Things in the six layers and the effects and arrows of Things itself.
    std::size_t thing_count() const {
        const game::Things& things = *game_->world.things;
        std::size_t n = things.child_count();
        for (std::size_t i = 0; i < game::kLayerNames.size(); ++i) {
            n += things.layer(static_cast<game::Layer>(i)).child_count();
        }
        return n - game::kLayerNames.size() - 1;  // the layers and the CommonTimer
    }

private:
    engine::SteppedClock clock_;
    std::uint64_t seed_;
    engine::MemoryFileOps files_;
    engine::NullAudio audio_;
    platform::HeadlessSystem system_;
    std::unique_ptr<game::Game> game_;
};

inline constexpr int kDayFrames = 1440 * 60 / 16;  // a game day at time scale 16

// Two humans on meadow, datetime 08:00, as the determinism village starts.
inline void sow_village(BenchWorld& w) {
    game::Game& g = w.game();
    g.data.set_datetime(480.0);
    engine::TileMap& map = g.world.ground->tile_map();
    const int meadow = map.tile_set().id_of("Meadow_1");
    for (int col = 0; col < 70; ++col) map.set_cell({col, 28}, meadow);
    g.world.things->spawn("Creature_Human_1", {400.0, 448.0});
    g.world.things->spawn("Creature_Human_1", {600.0, 448.0});
}

}  // namespace sprout::bench
