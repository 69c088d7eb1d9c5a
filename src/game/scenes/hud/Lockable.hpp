#pragma once
// The four strong creatures that Android locks until an advert is watched.

#include <array>
#include <string_view>

#include "game/globals/GlobalState.hpp"

namespace sprout::game {

struct LockableCreature {
    std::string_view button;
    std::string_view kind;
    std::string_view release_name;
    bool GlobalState::*flag;
    std::string_view title_key;
    std::string_view icon;
    std::string_view icon_locked;
};

inline constexpr std::array<LockableCreature, 4> kLockableCreatures = {{
    {"Button_Samurai", "Creature_Samurai", "samurai", &GlobalState::released_samurai, "RELEASE_TITLE_SAMURAI",
     "menu_samurai", "menu_samurai_locked"},
    {"Button_Ogre", "Creature_Ogre", "ogre", &GlobalState::released_ogre, "RELEASE_TITLE_OGRE", "menu_ogre",
     "menu_ogre_locked"},
    {"Button_DevilRabbit", "Creature_DevilRabbit", "devil_rabbit", &GlobalState::released_devil_rabbit,
     "RELEASE_TITLE_DEVIL_RABBIT", "menu_devil_rabbit", "menu_devil_rabbit_locked"},
    {"Button_TRex", "Creature_TRex", "t_rex", &GlobalState::released_t_rex, "RELEASE_TITLE_T_REX", "menu_t_rex",
     "menu_t_rex_locked"},
}};

inline const LockableCreature* lockable_by_release_name(std::string_view name) {
    for (const auto& c : kLockableCreatures) {
        if (c.release_name == name) return &c;
    }
    return nullptr;
}

inline const LockableCreature* lockable_by_kind(std::string_view kind) {
    for (const auto& c : kLockableCreatures) {
        if (c.kind == kind) return &c;
    }
    return nullptr;
}

inline bool is_released(const GlobalState& state, const LockableCreature& c) { return state.*c.flag; }

}  // namespace sprout::game
