#pragma once
// The two operations that give a creature, plant or building its record and
// its limits from its family's stats rows. The rows a name holds are those
// its kind name holds, worked out once per kind; a name that is more than its
// kind name and the clock's part is searched row by row.

namespace sprout::game {

class Thing;

class GlobalParams {
public:
    // A new record from every row whose name the thing's name contains.
    void set_params(Thing& thing) const;
    // max_hp (and for creatures max_stamina) from the matching rows.
    void set_max_params(Thing& thing) const;
    // The lifespan a new record of the thing starts with, 0 for none.
    double full_lifespan(const Thing& thing) const;
};

}  // namespace sprout::game
