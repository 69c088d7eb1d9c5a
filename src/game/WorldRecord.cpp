// The save's record of the world, beside Game: it reads the ground and the
// things' layers, which the services below the scenes do not know.

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/TileMap.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalData.hpp"
#include "game/scenes/FamilyLayer.hpp"
#include "game/scenes/Ground.hpp"

namespace sprout::game {

namespace {

ThingRecord thing_record(const Thing& thing) {
    const engine::Sprite* sprite = thing.sprite();
    return {thing.name(), thing.position, sprite ? sprite->flip_h : false, thing.params};
}

std::vector<TileRecord> tile_records(const engine::TileMap& map) {
    std::vector<TileRecord> tiles;
    tiles.reserve(map.used_count());
    for (const engine::Cell& cell : map.used_cells()) tiles.push_back({map.get_cell(cell), cell.col, cell.row});
    return tiles;
}

std::vector<ThingRecord> thing_records(const engine::Node* layer) {
    std::vector<ThingRecord> list;
    if (!layer) return list;
    list.reserve(layer->child_count());
    for (const Thing& thing : FamilyLayer<Thing>(*layer)) list.push_back(thing_record(thing));
    return list;
}

}  // namespace

WorldRecord GlobalData::world_record() const {
    WorldRecord record;
    record.fields = Json::object();
    for (const auto& [key, value] : userData.items()) {
        const bool list =
            std::find(std::begin(kWorldLists), std::end(kWorldLists), std::string_view(key)) != std::end(kWorldLists);
        record.fields[key] = list ? Json::array() : value;  // a list's place; the world's list goes there
    }
    const World& w = game_->world;
    record.ground_tiles = tile_records(w.ground->tile_map());
    const engine::Node* layers[] = {w.creatures, w.natures, w.buildings_behind, w.buildings_front};
    for (std::size_t i = 0; i < kThingLists.size(); ++i) record.things[i] = thing_records(layers[i]);
    return record;
}

}  // namespace sprout::game
