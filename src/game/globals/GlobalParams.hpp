#pragma once
// The two operations that give a creature, plant or building its record and
// its limits from its family's stats rows.

namespace sprout::game {

class Thing;

class GlobalParams {
public:
    // A new record from every row whose name the thing's name contains.
    void set_params(Thing& thing) const;
    // max_hp (and for creatures max_stamina) from the matching rows.
    void set_max_params(Thing& thing) const;
};

}  // namespace sprout::game
