#pragma once
// The four strong creatures that Android locks until an advert is watched:
// their tool rows (button, kind, icons, release name, flag) and the title
// of their release pop-up.

#include <array>
#include <string_view>

#include "game/globals/GlobalState.hpp"
#include "game/scenes/hud/ToolMenu.hpp"

namespace sprout::game {

struct LockableCreature {
    const ToolRow* tool;
    std::string_view title_key;
    std::string_view unlocked_key;  // the short message once it is released

    std::string_view release_name() const { return tool->release_name; }
    std::string_view button() const { return tool->button; }
    std::string_view icon() const { return tool->icon; }
    bool GlobalState::*flag() const { return tool->released; }
};

inline constexpr std::array<LockableCreature, 4> kLockableCreatures = {{
    {&kTools[7], "RELEASE_TITLE_SAMURAI", "DESC_UNLOCKED_SAMURAI"},
    {&kTools[8], "RELEASE_TITLE_OGRE", "DESC_UNLOCKED_OGRE"},
    {&kTools[9], "RELEASE_TITLE_DEVIL_RABBIT", "DESC_UNLOCKED_DEVIL_RABBIT"},
    {&kTools[10], "RELEASE_TITLE_T_REX", "DESC_UNLOCKED_T_REX"},
}};

inline const LockableCreature* lockable_by_release_name(std::string_view name) {
    for (const auto& c : kLockableCreatures) {
        if (c.release_name() == name) return &c;
    }
    return nullptr;
}

inline bool is_released(const GlobalState& state, const LockableCreature& c) { return state.*c.flag(); }

}  // namespace sprout::game
