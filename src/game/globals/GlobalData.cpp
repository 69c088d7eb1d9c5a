#include "game/globals/GlobalData.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/TileMap.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

namespace {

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

// JSON text exactly as dump() with no indent writes it, for the records
// save() writes straight from the world without building a document.
class JsonText {
public:
    explicit JsonText(std::string& out) : out_(&out) {}

    void raw(std::string_view s) { out_->append(s); }
    void string(std::string_view s) {
        for (const char c : s) {
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
                out_->append(Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace));
                return;
            }
        }
        out_->push_back('"');
        out_->append(s);
        out_->push_back('"');
    }
    void key(std::string_view k) {
        string(k);
        out_->push_back(':');
    }
    // Whole-valued reals as integers, as normalize_numbers leaves them.
    void number(double d) {
        char buf[64];
        if (!std::isfinite(d)) {
            raw("null");
            return;
        }
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) {
            integer(static_cast<std::int64_t>(d));
            return;
        }
        char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
        out_->append(buf, static_cast<std::size_t>(end - buf));
    }
    void integer(std::int64_t n) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        out_->append(buf, static_cast<std::size_t>(r.ptr - buf));
    }
    void boolean(bool b) { raw(b ? "true" : "false"); }

private:
    std::string* out_;
};

void write_params(JsonText& out, const Params& params) {
    const auto& entries = params.entries();
    out.raw("{");
    bool first = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& k = entries[i].first;
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = entries[j].first == k;
        if (seen) continue;  // a document keeps the first place and the last value
        double value = entries[i].second;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[j].first == k) value = entries[j].second;
        }
        if (!first) out.raw(",");
        first = false;
        out.key(k);
        out.number(value);
    }
    out.raw("}");
}

// The same text as dump() of layer_records(layer), normalised.
void write_layer(JsonText& out, const engine::Node* layer) {
    out.raw("[");
    bool first = true;
    if (layer) {
        for (const auto& child : layer->children()) {
            const auto* thing = dynamic_cast<const Thing*>(child.get());
            if (!thing) continue;
            if (!first) out.raw(",");
            first = false;
            out.raw("{");
            out.key("name");
            out.string(thing->name());
            out.raw(",");
            out.key("pos_x");
            out.number(thing->position.x);
            out.raw(",");
            out.key("pos_y");
            out.number(thing->position.y);
            out.raw(",");
            out.key("flip_h");
            const engine::Sprite* sprite = thing->sprite();
            out.boolean(sprite ? sprite->flip_h : false);
            out.raw(",");
            out.key("params");
            write_params(out, thing->params);
            out.raw("}");
        }
    }
    out.raw("]");
}

void write_ground_tiles(JsonText& out, const engine::TileMap& map) {
    out.raw("[");
    bool first = true;
    for (const engine::Cell& cell : map.used_cells()) {
        if (!first) out.raw(",");
        first = false;
        out.raw("{\"tile_id\":");
        out.integer(map.get_cell(cell));
        out.raw(",\"pos_x\":");
        out.integer(cell.col);
        out.raw(",\"pos_y\":");
        out.integer(cell.row);
        out.raw("}");
    }
    out.raw("]");
}

}  // namespace

namespace {

// How deep arrays and objects nest, brackets inside strings aside; stops
// counting past `limit`. Malformed text is the parser's to refuse.
int nesting_depth(const std::string& text, int limit) {
    int level = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++level);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return deepest;
}

}  // namespace

Json parse_limited(const std::string& text, int max_depth) {
    if (nesting_depth(text, max_depth) > max_depth) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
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

// The text of userData with whole-valued reals as integers. The record
// lists are only ever read back from the file, so they are normalised where
// they stand instead of copied; the other values are copied first, so that
// userData itself keeps its reals. The object is written the way dump()
// writes one with no indent.
std::string GlobalData::serialize() {
    constexpr auto kReplace = Json::error_handler_t::replace;
    if (!userData.is_object()) {
        Json out = userData;
        normalize_numbers(out, 0);
        return out.dump(-1, ' ', false, kReplace);
    }
    std::string text = "{";
    for (auto& [key, value] : userData.items()) {
        if (text.size() > 1) text += ',';
        text += Json(key).dump(-1, ' ', false, kReplace);
        text += ':';
        if (value.is_array()) {
            normalize_numbers(value, 1);
            text += value.dump(-1, ' ', false, kReplace);
            continue;
        }
        Json copy = value;
        normalize_numbers(copy, 1);
        text += copy.dump(-1, ' ', false, kReplace);
    }
    text += '}';
    return text;
}

std::string GlobalData::save_text() const {
    constexpr auto kReplace = Json::error_handler_t::replace;
    const World& w = game_->world;
    const std::pair<const char*, const engine::Node*> layers[] = {
        {"creatures", w.creatures},
        {"natures", w.natures},
        {"buildings_behind", w.buildings_behind},
        {"buildings_front", w.buildings_front},
    };
    // The world's own lists go where set_*() would put them: at their key's
    // place, or at the end for a key the document lacks.
    const char* const own[] = {"ground_tiles", "creatures", "natures", "buildings_behind", "buildings_front"};
    auto write_own = [&](JsonText& out, std::string_view key) {
        if (key == "ground_tiles") {
            write_ground_tiles(out, w.ground->tile_map());
            return;
        }
        for (const auto& [name, layer] : layers) {
            if (key == name) write_layer(out, layer);
        }
    };
    std::string text;
    std::size_t things = 0;
    for (const auto& [name, layer] : layers) things += layer ? layer->child_count() : 0;
    text.reserve(4096 + 200 * things + 48 * w.ground->tile_map().used_count());
    JsonText out(text);
    out.raw("{");
    bool first = true;
    static const Json kEmpty = Json::object();
    const Json& doc = userData.is_object() ? userData : kEmpty;
    for (const auto& [key, value] : doc.items()) {
        if (!first) out.raw(",");
        first = false;
        out.key(key);
        const bool is_own = std::find(std::begin(own), std::end(own), std::string_view(key)) != std::end(own);
        if (is_own) {
            write_own(out, key);
            continue;
        }
        Json copy = value;
        normalize_numbers(copy, 1);
        out.raw(copy.dump(-1, ' ', false, kReplace));
    }
    // set_*() run in this order and append the keys a document lacks.
    for (const char* key : {"ground_tiles", "creatures", "natures", "buildings_behind", "buildings_front"}) {
        if (doc.contains(key)) continue;
        if (!first) out.raw(",");
        first = false;
        out.key(key);
        write_own(out, key);
    }
    out.raw("}");
    return text;
}

bool GlobalData::save() {
    const std::string problem = engine::replace_whole(*files_, file_path(), save_text());
    if (problem.empty()) return true;
    game_->log.write(problem);
    return false;
}

void GlobalData::reset() {
    userData["datetime"] = 720;
    for (const char* key : {"ground_tiles", "buildings_behind", "creatures", "natures", "buildings_front"}) {
        userData[key] = Json::array();
    }
}

}  // namespace sprout::game
