#pragma once
// What the inspect card says about one thing: its kind's name, its bars
// (health, stamina, age against its lifespan, a building's points toward its
// next stage) and what it does now. Read afresh every frame from the thing.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/hud/PopupLayout.hpp"

namespace sprout::game {

// The card is this wide (view units); its texts fit these slots in every
// language: the kind's name and the line under the bars use the whole
// width, a bar's name leaves room for its numbers on the same line.
inline constexpr double kCardWidth = 248.0;
inline constexpr double kCardPad = 8.0;
inline constexpr TextSlot kCardLine{16.0, kCardWidth - 2 * kCardPad, 1};
inline constexpr TextSlot kCardBarName{16.0, 136.0, 1};

class Thing;
class GlobalString;

// One bar of the card: a text key, how full it is and the numbers it shows.
struct CardBar {
    std::string_view key;  // CARD_HP, CARD_STAMINA, CARD_AGE, CARD_NEXT_STAGE
    double value = 0.0;
    double full = 0.0;
    double fraction() const { return full > 0.0 ? std::clamp(value / full, 0.0, 1.0) : 0.0; }
};

struct InspectCard {
    std::string name;           // the thing name
    std::string_view kind_key;  // KIND_* text key of its kind
    std::vector<CardBar> bars;
    std::string_view doing_key;  // DOING_* text key, empty for a building
    std::string target_name;     // whom it attacks, or empty
    std::string_view target_kind_key;
    bool infected = false;
};

// The card of a creature, plant or building; nothing for any other thing.
std::optional<InspectCard> read_card(const Thing& thing);

// The KIND_* text key of a thing name, or empty when none fits.
std::string_view kind_key_of(std::string_view thing_name);

// The line under the bars: "Walking", "Attacking: Wolf", in the game's language.
std::string doing_text(const InspectCard& card, GlobalString& strings);

}  // namespace sprout::game
