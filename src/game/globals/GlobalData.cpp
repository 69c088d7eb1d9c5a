#include "game/globals/GlobalData.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Threads.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::game {

namespace {

bool same_type(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// A text the loader would refuse never replaces a good save.
engine::Replaced write_file(engine::FileOps& files, const std::string& path, const std::string& text) {
    if (text.size() > kMaxSaveBytes) {
        return {false, "Save failed: the world's text (" + std::to_string(text.size()) +
                           " bytes) is more than a save may hold (" + path + " left unchanged)"};
    }
    engine::Replaced outcome = engine::replace_whole(files, path, text);
    if (outcome.replaced) engine::remove_leftover_temps(files, path);
    return outcome;
}

}  // namespace

double into_the_day(double minutes) {
    if (!std::isfinite(minutes)) return 720.0;
    const double m = std::fmod(std::floor(minutes), 1440.0);
    return (m < 0.0 ? m + 1440.0 : m) + 0.0;  // + 0.0: no negative zero
}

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
    // The parser stops at a NUL as at the end of the text; no JSON text holds
    // one, so whatever follows it would go unread.
    if (text.find('\0') != std::string::npos) return Json(Json::value_t::discarded);
    if (nesting_depth(text, max_depth) > max_depth) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

GlobalData::GlobalData(Game& game, ErrorLog& log, engine::FileOps& files, std::string data_dir)
    : userData(new_world()), game_(&game), log_(&log), files_(&files), data_dir_(std::move(data_dir)) {}

GlobalData::~GlobalData() { finish_autosave(); }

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
std::string GlobalData::autosave_path() const { return engine::join_path(data_dir_, AUTOSAVE_FILE_NAME); }

void GlobalData::load_data() {
    finish_autosave();
    const std::string path = file_path();
    // The app holds the data folder's lock, so no leftover is another game's
    // file in flight.
    engine::remove_leftover_temps(*files_, path);
    engine::remove_leftover_temps(*files_, autosave_path());
    if (!files_->exists(path)) {
        log_->write("No saved data");
        return;
    }
    std::optional<Json> parsed = read_record(path);
    if (!parsed) {
        log_->write("Corrupted data");
        return;
    }
    take_record(std::move(*parsed));
}

std::optional<Json> GlobalData::read_record(const std::string& path) const {
    const auto text = files_->read_all(path, kMaxSaveBytes);
    Json parsed = text ? parse_limited(*text, kMaxSaveDepth) : Json(Json::value_t::discarded);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

void GlobalData::take_record(Json parsed) {
    const Json fresh = new_world();
    for (auto& [key, value] : parsed.items()) {
        auto known = fresh.find(key);
        if (known != fresh.end() && !same_type(*known, value)) continue;  // keeps the new world's value
        if (value.is_number()) value = value.get<double>();  // every number comes back real
        userData[key] = std::move(value);
    }
    const double day = into_the_day(datetime());
    if (day != datetime()) set_datetime(day);
}

bool GlobalData::save() { return write_text(file_path(), save_text(world_record())); }

bool GlobalData::write_autosave() {
    if (autosave_held_) return false;
    finish_autosave();
    return report_autosave(write_file(*files_, autosave_path(), save_text(world_record())));
}

void GlobalData::start_autosave() {
    finish_autosave();
    if (autosave_held_) return;
    if constexpr (!engine::kHasThreads) {
        write_autosave();
        return;
    }
    // The record is freed where it is written: a big world's frees would
    // otherwise fall on the frame that collects the write.
    autosaving_ = std::async(std::launch::async,
                             [files = files_, path = autosave_path(), record = world_record()]() mutable {
                                 const WorldRecord mine = std::move(record);
                                 return write_file(*files, path, save_text(mine));
                             });
}

bool GlobalData::finish_autosave() {
    if (!autosaving_.valid()) return true;
    return report_autosave(autosaving_.get());
}

bool GlobalData::autosave_is_newer() {
    finish_autosave();
    const auto autosaved = files_->modified_at(autosave_path());
    if (!autosaved) return false;
    const auto saved = files_->modified_at(file_path());
    return !saved || *autosaved > *saved;
}

bool GlobalData::autosave_holds_another_world() {
    if (!autosave_is_newer()) return false;
    const std::optional<Json> autosaved = read_record(autosave_path());
    if (!autosaved) return false;
    // Both sides as a save's text reads back, so numbers compare alike.
    const Json here = parse_limited(save_text(world_record()), kMaxSaveDepth);
    for (const char* key : kWorldLists) {
        const auto there = autosaved->find(key);
        if (there == autosaved->end() || *there != here[key]) return true;
    }
    return false;
}

std::optional<double> GlobalData::autosaved_datetime() {
    finish_autosave();
    const std::optional<Json> record = read_record(autosave_path());
    if (!record) return std::nullopt;
    const auto at = record->find("datetime");
    if (at == record->end() || !at->is_number()) return std::nullopt;
    return into_the_day(at->get<double>());
}

bool GlobalData::no_saved_world() {
    finish_autosave();
    return !files_->exists(file_path()) && !files_->exists(autosave_path());
}

std::optional<Json> GlobalData::read_autosave() {
    finish_autosave();
    if (!files_->exists(autosave_path())) {
        log_->write("No autosave");
        return std::nullopt;
    }
    std::optional<Json> record = read_record(autosave_path());
    if (!record) log_->write("Corrupted autosave");
    return record;
}

bool GlobalData::write_text(const std::string& path, const std::string& text) {
    finish_autosave();
    return report(write_file(*files_, path, text));
}

bool GlobalData::report(const engine::Replaced& outcome) {
    if (!outcome.problem.empty()) log_->write(outcome.problem);
    return outcome.replaced;
}

// Every ten game minutes on a folder that stays unwritable would be a line
// each time; the first failure and the recovery say all of it.
bool GlobalData::report_autosave(const engine::Replaced& outcome) {
    if (outcome.replaced && autosave_failing_) log_->write("Autosave works again (" + autosave_path() + ")");
    if (!outcome.replaced && !autosave_failing_) log_->write(outcome.problem);
    autosave_failing_ = !outcome.replaced;
    return outcome.replaced;
}

void GlobalData::reset() {
    userData["datetime"] = 720;
    for (const char* key : kWorldLists) userData[key] = Json::array();
}

}  // namespace sprout::game
