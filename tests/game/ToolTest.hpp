#pragma once
// What the tests of the tools share: letting a tool object go, waiting for
// it to be gone, reading and laying a ground column, and a dead tree that
// tells whether the plants were asked to check their terrain.

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "TestWorld.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/natures/Nature.hpp"
#include "game/scenes/specials/Special.hpp"

namespace sprout::testing {

using Column = std::array<std::string, 4>;

inline int column_of(double x) { return static_cast<int>(std::floor(x / game::kTileSize)); }

// The tile names of rows 28 to 31 of a column; "" for an empty cell.
inline Column column(TestWorld& w, int col) {
    const engine::TileMap& map = w.game().world.ground->tile_map();
    Column out;
    for (int r = 0; r < 4; ++r) out[r] = map.tile_set().name_of(map.get_cell({col, game::TILE_1ST_POS + r}));
    return out;
}

// Lays the four rows of a column without any terrain check.
inline void lay_column(TestWorld& w, int col, const Column& tiles) {
    engine::TileMap& map = w.game().world.ground->tile_map();
    for (int r = 0; r < 4; ++r) {
        const int id = tiles[r].empty() ? -1 : map.tile_set().id_of(tiles[r]);
        map.set_cell({col, game::TILE_1ST_POS + r}, id);
    }
}

// A tool object let go at (x, y), once it has joined.
inline game::Special* let_go(TestWorld& w, std::string_view kind, double x, double y) {
    return place<game::Special>(w, kind, x, y);
}

// Runs frames until the thing has left the world, at most `limit`; false
// when it is still there.
template <class T>
bool until_gone(TestWorld& w, T* thing, int limit = 600) {
    const engine::NodeRef<T> ref(thing);
    for (int i = 0; i < limit && ref.get(); ++i) w.frames(1);
    return !ref.get();
}

// A dead tree on a soil column that then gets a meadow surface behind the
// plants' backs: the next terrain check of all plants turns it into a
// broad-leaf tree, so it tells whether one ran.
class CheckWitness {
public:
    CheckWitness(TestWorld& w, double x) : w_(&w), x_(x) {
        lay_column(w, column_of(x), {"Soil_1", "Soil_2", "Soil_2", "Soil_3"});
        place<game::Nature>(w, "Nature_Tree_Dead", x);
    }
    // From now on a check turns it.
    void arm() { lay_surface(*w_, column_of(x_), column_of(x_), "Meadow_1"); }
    bool turned() const {
        for (game::Thing* t : all_of(w_->layer(game::Layer::Natures), "Nature_Tree_1")) {
            if (t->position.x == x_) return true;
        }
        return false;
    }

private:
    TestWorld* w_;
    double x_;
};

}  // namespace sprout::testing
