#pragma once
// A save of N humans along the strip, on the ground of a new world: the
// file a player's crowd leaves behind, written without growing the crowd
// in the game (a crowd of 100,000 would take the game itself too long).

#include <nlohmann/json.hpp>

#include <string>

#include "BenchWorld.hpp"
#include "engine/Random.hpp"

namespace sprout::bench {

inline std::string human_save(int humans) {
    BenchWorld empty;
    empty.start();
    empty.frames(2);
    empty.game().data.save();
    nlohmann::ordered_json world = nlohmann::ordered_json::parse(empty.files().files.at(empty.save_path()));
    nlohmann::ordered_json creatures = nlohmann::ordered_json::array();
    engine::Random r(static_cast<std::uint64_t>(humans));
    const Village strip{};
    for (int i = 0; i < humans; ++i) {
        creatures.push_back({{"name", "Creature_Human_1_1200_" + std::to_string(10000000 + i)},
                             {"pos_x", r.randf_range(strip.x_min(), strip.creature_x_max())},
                             {"pos_y", 448},
                             {"flip_h", r.randi_range(0, 1) == 1},
                             {"params",
                              {{"lifespan", 450}, {"hp", 140}, {"stamina", 100}, {"attack", 12}, {"attack_span", 1},
                               {"speed", 11}}}});
    }
    world["creatures"] = std::move(creatures);
    return world.dump();
}

}  // namespace sprout::bench
