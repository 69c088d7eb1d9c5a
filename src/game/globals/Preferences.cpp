/*
 * Holds the preferences as one JSON object in memory and mirrors it to a single file. load starts
 * from an empty object and swaps in the file's only once it has parsed; set changes the object
 * first, then rewrites the whole file.
 */
#include "game/globals/Preferences.hpp"

#include "game/globals/ErrorLog.hpp"
#include "game/globals/GlobalData.hpp"

namespace sprout::game {

namespace {
// A few keys; anything much larger is not ours.
constexpr std::size_t kMaxPreferencesBytes = 64 * 1024;
}  // namespace

Preferences::Preferences(engine::FileOps& files, std::string data_dir, ErrorLog& log)
    : files_(&files), data_dir_(std::move(data_dir)), log_(&log) {}

std::string Preferences::path() const { return engine::join_path(data_dir_, kPreferencesFile); }

void Preferences::load() {
    values_ = Json::object();
    const std::string file = path();
    if (!files_->exists(file)) return;
    const std::optional<std::string> text = files_->read_all(file, kMaxPreferencesBytes);
    // A read that gives nothing becomes a null Json, so it fails the same is_object test as a file
    // holding, say, a list.
    Json parsed = text ? parse_limited(*text, kMaxSaveDepth) : Json();
    if (!parsed.is_object()) {
        log_->write("Unreadable preferences file " + file + "; kept the defaults");
        return;
    }
    values_ = std::move(parsed);
}

const Json& Preferences::get(std::string_view key) const {
    // Static, so the reference returned for an unknown key stays valid.
    static const Json none;
    const auto it = values_.find(key);
    return it == values_.end() ? none : *it;
}

bool Preferences::set(const std::string& key, Json value) {
    values_[key] = std::move(value);
    const engine::Replaced outcome = engine::replace_whole(*files_, path(), values_.dump(2) + "\n");
    if (!outcome.replaced) log_->write(outcome.problem);
    return outcome.replaced;
}

}  // namespace sprout::game
