#pragma once
// The tool table: the sixteen buttons that select a tool, in the menu's
// order, with what each selects, the text that names it and its icon. The
// four strong creatures are lockable: their flag in GlobalState says
// whether they are released.

#include <array>
#include <string_view>

#include "game/globals/GlobalState.hpp"

namespace sprout::game {

struct ToolRow {
    std::string_view button;      // the control's name
    std::string_view value;       // active_menu: a kind name
    std::string_view desc;        // the text key shown on selection
    std::string_view icon;        // the button's image (released, for the lockable)
    std::string_view locked_icon; // empty unless lockable
    std::string_view release_name;
    bool GlobalState::*released = nullptr;
};

inline constexpr std::size_t kToolCount = 16;
// A press on a scroll button moves the list one button at once; held past
// kMenuHoldDelay, it goes on at kMenuScrollSpeed, in real time whatever the
// frame rate. A wheel notch over the list is one button too.
inline constexpr double kMenuScrollStep = 60.0;   // a button and its gap
inline constexpr double kMenuHoldDelay = 0.35;    // seconds
inline constexpr double kMenuScrollSpeed = 300.0; // view units a second
inline constexpr double kDescSeconds = 2.0;

inline constexpr std::array<ToolRow, kToolCount> kTools = {{
    {"Button_Water", "Special_Water", "DESC_WATER", "menu_water", {}, {}},
    {"Button_Soil", "Special_Soil", "DESC_SOIL", "menu_soil", {}, {}},
    {"Button_Sand", "Special_Sand", "DESC_SAND", "menu_sand", {}, {}},
    {"Button_Meadow", "Special_Meadow", "DESC_MEADOW", "menu_meadow", {}, {}},
    {"Button_Snow", "Special_Snow", "DESC_SNOW", "menu_snow", {}, {}},
    {"Button_Brick", "Special_Brick", "DESC_BRICK", "menu_brick", {}, {}},
    {"Button_Human", "Creature_Human_1", "DESC_HUMAN", "menu_human", {}, {}},
    {"Button_Samurai", "Creature_Samurai", "DESC_SAMURAI", "menu_samurai", "menu_samurai_locked", "samurai",
     &GlobalState::released_samurai},
    {"Button_Ogre", "Creature_Ogre", "DESC_OGRE", "menu_ogre", "menu_ogre_locked", "ogre", &GlobalState::released_ogre},
    {"Button_DevilRabbit", "Creature_DevilRabbit", "DESC_DEVIL_RABBIT", "menu_devil_rabbit",
     "menu_devil_rabbit_locked", "devil_rabbit", &GlobalState::released_devil_rabbit},
    {"Button_TRex", "Creature_TRex", "DESC_T_REX", "menu_t_rex", "menu_t_rex_locked", "t_rex",
     &GlobalState::released_t_rex},
    {"Button_SpeedUp", "Special_SpeedUp", "DESC_SPEEDUP", "menu_speedup", {}, {}},
    {"Button_Hunger", "Special_Hunger", "DESC_HUNGER", "menu_hunger", {}, {}},
    {"Button_Bomb", "Special_Bomb", "DESC_BOMB", "menu_bomb", {}, {}},
    {"Button_Virus", "Special_Virus", "DESC_VIRUS", "menu_virus", {}, {}},
    {"Button_ZombieVirus", "Special_ZombieVirus", "DESC_ZOMBIE_VIRUS", "menu_zombie_virus", {}, {}},
}};

// The row whose button selects `value`, or null.
const ToolRow* tool_for(std::string_view value);

// The text key that the time-scale button shows for a scale.
std::string_view time_scale_desc(int scale);
std::string_view time_scale_icon(int scale);

}  // namespace sprout::game
