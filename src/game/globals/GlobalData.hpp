#pragma once
// The saved-state record userData and the save file "game-data.json".
//
// Loading never trusts the file: text that is not a JSON object, nesting
// deeper than the format can need, or a file too large to be a save is
// "Corrupted data"; a known key holding the wrong type keeps the new
// world's value. Saving replaces the file atomically (see FileStore).

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/FileStore.hpp"

namespace sprout::game {

class Game;

using Json = nlohmann::ordered_json;

// The format nests four deep; anything much deeper is not ours.
inline constexpr int kMaxSaveDepth = 8;
inline constexpr std::size_t kMaxSaveBytes = 64u * 1024u * 1024u;

class GlobalData {
public:
    GlobalData(Game& game, engine::FileOps& files, std::string data_dir);

    Json userData;

    double datetime() const { return userData["datetime"].get<double>(); }
    void set_datetime(double value) { userData["datetime"] = value; }
    bool isReviewed() const { return userData["isReviewed"].get<bool>(); }
    void set_isReviewed(bool value) { userData["isReviewed"] = value; }
    const Json& list(const char* key) const { return userData[key]; }

    void load_data();
    // False when the file could not be replaced; the old file is then as it was.
    bool save();
    void reset();

    void set_ground_tiles();
    void set_creatures();
    void set_natures();
    void set_buildings();

    std::string file_path() const;
    static Json new_world();
    // userData as text: compact, whole-valued reals without a fraction.
    std::string serialize();
    // What save() writes: the same text as set_ground_tiles() .. set_buildings()
    // followed by serialize(), written straight from the world.
    std::string save_text() const;

private:
    Game* game_;
    engine::FileOps* files_;
    std::string data_dir_;
};

// Parses with a depth limit; a discarded value when the text is not JSON
// or nests deeper than max_depth.
Json parse_limited(const std::string& text, int max_depth);

}  // namespace sprout::game
