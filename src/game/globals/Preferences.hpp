#pragma once
// The player's preferences, "preferences.json" beside the save: what the
// game remembers of the player rather than of the world (the window's place
// and size, whether the first-launch guide was done). Never part of a save,
// so Reset and a loaded save leave it alone. A missing file is the
// defaults; a bad one is one logged line and the defaults, and is replaced
// at the next change.

#include <string>
#include <string_view>

#include "engine/FileStore.hpp"
#include "game/globals/SaveText.hpp"

namespace sprout::game {

class ErrorLog;

inline constexpr const char* kPreferencesFile = "preferences.json";

class Preferences {
public:
    Preferences(engine::FileOps& files, std::string data_dir, ErrorLog& log);

    void load();
    // The value under `key`, or null when it was never set.
    const Json& get(std::string_view key) const;
    // Sets and writes the file at once (atomically); false, with one
    // logged line, when it could not be written. The value is kept either way.
    bool set(const std::string& key, Json value);

    std::string path() const;

private:
    engine::FileOps* files_;
    std::string data_dir_;
    ErrorLog* log_;
    Json values_ = Json::object();
};

}  // namespace sprout::game
