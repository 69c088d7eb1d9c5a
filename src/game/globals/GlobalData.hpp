#pragma once
// The saved-state record userData and the save file "game-data.json".
//
// Loading never trusts the file: text that is not a JSON object, nesting
// deeper than the format can need, anything after the document but white
// space, or a file too large to be a save is "Corrupted data"; a known key
// holding the wrong type keeps the new world's value; a time of day outside
// the day is brought into it. Saving replaces the file atomically (see
// FileStore) and never with a text the loader would refuse.

#include <cstddef>
#include <future>
#include <optional>
#include <string>

#include "engine/FileStore.hpp"
#include "game/globals/ErrorLog.hpp"
#include "game/globals/SaveText.hpp"

namespace sprout::game {

class Game;

// The record's lists, which a save rebuilds from the world.
inline constexpr const char* kWorldLists[] = {"ground_tiles", "buildings_behind", "creatures", "natures",
                                              "buildings_front"};

// The format nests four deep; anything much deeper is not ours.
inline constexpr int kMaxSaveDepth = 8;
inline constexpr std::size_t kMaxSaveBytes = 64u * 1024u * 1024u;

class GlobalData {
public:
    GlobalData(Game& game, ErrorLog& log, engine::FileOps& files, std::string data_dir);
    ~GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    Json userData;

    double datetime() const { return userData["datetime"].get<double>(); }
    void set_datetime(double value) { userData["datetime"] = value; }
    bool isReviewed() const { return userData["isReviewed"].get<bool>(); }
    void set_isReviewed(bool value) { userData["isReviewed"] = value; }
    const Json& list(const char* key) const { return userData[key]; }

    void load_data();
    // Writes the world's record (see world_record) over the file; true only
    // when the new file is in place. userData is not touched: its lists
    // hold what was last loaded, for laying the world out.
    bool save();
    void reset();

    // The autosave slot: the world as a save would write it, to its own
    // file; neither userData nor "game-data.json" is touched. Called every 10
    // game minutes, when the window closes and when the app goes to the
    // background. True only when the new file is in place.
    bool write_autosave();
    // The timer's autosave: the record is taken now, its text written and the
    // file replaced on a thread of its own, so the frame does not wait for
    // the writing. Every other use of the files waits for it first.
    void start_autosave();
    // Waits for an autosave under way and logs what went wrong, as
    // write_autosave would have; true when none was under way or its file is
    // in place.
    bool finish_autosave();
    // The autosave was written after the save file (or there is no save).
    bool autosave_is_newer();
    // The autosave's record; nothing (and one line logged) when it is missing
    // or unreadable.
    std::optional<Json> read_autosave();
    // The autosave is newer than the save and holds other things or ground
    // than the world as it stands now (right after the start: the saved one).
    bool autosave_holds_another_world();
    // The time of day the autosave's world was at; nothing without a readable one.
    std::optional<double> autosaved_datetime();
    // Held, no autosave is written (the timer's, the background's, the
    // closing one): the previous run's world waits for the player's answer.
    void hold_autosave(bool held) { autosave_held_ = held; }
    bool autosave_held() const { return autosave_held_; }
    // Neither a save file nor an autosave is there: the game's first launch.
    bool no_saved_world();
    // Fills userData from a record as loading does; the world is rebuilt by
    // the caller (GlobalUtils::continue_from_autosave).
    void take_record(Json record);

    std::string file_path() const;
    std::string autosave_path() const;
    static Json new_world();
    // userData's keys with the world's lists in their places (made beside
    // Game, in WorldRecord.cpp: it reads the scenes).
    WorldRecord world_record() const;

private:
    std::optional<Json> read_record(const std::string& path) const;
    bool write_text(const std::string& path, const std::string& text);
    bool report(const engine::Replaced& outcome);
    bool report_autosave(const engine::Replaced& outcome);

    Game* game_;
    ErrorLog* log_;
    engine::FileOps* files_;
    std::string data_dir_;
    std::future<engine::Replaced> autosaving_;
    bool autosave_failing_ = false;  // the last autosave failed and said so
    bool autosave_held_ = false;
};

// A saved time of day brought into the day: its whole minutes modulo 1440;
// noon for a value that is no number at all. The clock wraps only on 1440.
double into_the_day(double minutes);

// Parses the whole text with a depth limit; a discarded value when it is
// not one JSON document (white space aside) or nests deeper than max_depth.
Json parse_limited(const std::string& text, int max_depth);

}  // namespace sprout::game
