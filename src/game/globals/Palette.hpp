#pragma once
// The art's palette (DB32) for what the game draws itself: the inspect
// card, the population chart, the guide's plate.

#include <cstdint>

#include "engine/Math.hpp"

namespace sprout::game {

constexpr engine::Color db32(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

namespace palette {
inline constexpr engine::Color night = db32(0x222034);     // plates
inline constexpr engine::Color plum = db32(0x45283c);      // empty bars
inline constexpr engine::Color red = db32(0xac3232);       // health, infection
inline constexpr engine::Color orange = db32(0xdf7126);    // stamina
inline constexpr engine::Color sky = db32(0x5fcde4);       // age
inline constexpr engine::Color green = db32(0x99e550);     // growth, plants
inline constexpr engine::Color yellow = db32(0xfbf236);    // creatures
inline constexpr engine::Color brick = db32(0xd9a066);     // buildings
inline constexpr engine::Color mist = db32(0xcbdbfc);      // frames, soft text
inline constexpr engine::Color white = db32(0xffffff);
inline constexpr engine::Color slate = db32(0x595652);     // grid lines
}  // namespace palette

}  // namespace sprout::game
