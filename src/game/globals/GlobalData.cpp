#include "game/globals/GlobalData.hpp"

#include <cmath>
#include <limits>

#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

namespace {

struct TooDeep {};

bool same_type(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// Whole-valued reals go out as integers: "720", not "720.0".
void normalize_numbers(Json& value, int depth) {
    if (depth > kMaxSaveDepth + 1) return;
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) {
            value = static_cast<std::int64_t>(d);
        }
        return;
    }
    if (value.is_structured()) {
        for (auto& child : value) normalize_numbers(child, depth + 1);
    }
}

Json thing_record(const Thing& thing) {
    Json record = Json::object();
    record["name"] = thing.name();
    record["pos_x"] = thing.position.x;
    record["pos_y"] = thing.position.y;
    const engine::Sprite* sprite = thing.sprite();
    record["flip_h"] = sprite ? sprite->flip_h : false;
    Json params = Json::object();
    for (const auto& [key, value] : thing.params.entries()) params[key] = value;
    record["params"] = std::move(params);
    return record;
}

Json layer_records(const engine::Node* layer) {
    Json list = Json::array();
    if (!layer) return list;
    for (const auto& child : layer->children()) {
        if (const auto* thing = dynamic_cast<const Thing*>(child.get())) list.push_back(thing_record(*thing));
    }
    return list;
}

}  // namespace

Json parse_limited(const std::string& text, int max_depth) {
    auto guard = [max_depth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= max_depth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return Json::parse(text, guard, /*allow_exceptions=*/true);
    } catch (const TooDeep&) {
        return Json(Json::value_t::discarded);
    } catch (const Json::exception&) {
        return Json(Json::value_t::discarded);
    }
}

GlobalData::GlobalData(Game& game, engine::FileOps& files, std::string data_dir)
    : userData(new_world()), game_(&game), files_(&files), data_dir_(std::move(data_dir)) {}

Json GlobalData::new_world() {
    Json record = Json::object();
    record["isReviewed"] = false;
    record["datetime"] = 720;
    record["ground_tiles"] = Json::array();
    record["buildings_behind"] = Json::array();
    record["creatures"] = Json::array();
    record["natures"] = Json::array();
    record["buildings_front"] = Json::array();
    return record;
}

std::string GlobalData::file_path() const { return engine::join_path(data_dir_, FILE_NAME); }

void GlobalData::load_data() {
    const std::string path = file_path();
    if (!files_->exists(path)) {
        game_->log.write("No saved data");
        return;
    }
    const auto text = files_->read_all(path, kMaxSaveBytes);
    Json parsed = text ? parse_limited(*text, kMaxSaveDepth) : Json(Json::value_t::discarded);
    if (!parsed.is_object()) {
        game_->log.write("Corrupted data");
        return;
    }
    const Json fresh = new_world();
    for (auto& [key, value] : parsed.items()) {
        auto known = fresh.find(key);
        if (known != fresh.end() && !same_type(*known, value)) continue;  // keeps the new world's value
        if (value.is_number()) value = value.get<double>();  // every number comes back real
        userData[key] = std::move(value);
    }
}

void GlobalData::set_ground_tiles() {
    Json tiles = Json::array();
    const engine::TileMap& map = game_->world.ground->tile_map();
    for (const engine::Cell& cell : map.used_cells()) {
        Json record = Json::object();
        record["tile_id"] = map.get_cell(cell);
        record["pos_x"] = cell.col;
        record["pos_y"] = cell.row;
        tiles.push_back(std::move(record));
    }
    userData["ground_tiles"] = std::move(tiles);
}

void GlobalData::set_creatures() { userData["creatures"] = layer_records(game_->world.creatures); }
void GlobalData::set_natures() { userData["natures"] = layer_records(game_->world.natures); }

void GlobalData::set_buildings() {
    userData["buildings_behind"] = layer_records(game_->world.buildings_behind);
    userData["buildings_front"] = layer_records(game_->world.buildings_front);
}

std::string GlobalData::serialize() const {
    Json out = userData;
    normalize_numbers(out, 0);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void GlobalData::save() {
    set_ground_tiles();
    set_creatures();
    set_natures();
    set_buildings();
    const std::string problem = engine::replace_whole(*files_, file_path(), serialize());
    if (!problem.empty()) game_->log.write(problem);
}

void GlobalData::reset() {
    userData["datetime"] = 720;
    for (const char* key : {"ground_tiles", "buildings_behind", "creatures", "natures", "buildings_front"}) {
        userData[key] = Json::array();
    }
}

}  // namespace sprout::game
