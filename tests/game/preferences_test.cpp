// The player's preferences beside the save: kept across starts, never in
// the save, and a bad file costs only the defaults.

#include <fstream>
#include <string>

#include "TestWorld.hpp"
#include "game/globals/Preferences.hpp"

namespace sprout::testing {
namespace {

// Stores a value, restarts the game on the same folder and reads it back, then starts games on
// broken files. To the caller an absent key and an unreadable file look the same: get returns
// null.
TEST(Preferences, ASetValueIsThereAtTheNextStartAndNotInTheSave) {
    TestWorld w;
    {
        game::Game& g = w.start();
        EXPECT_TRUE(g.preferences.get("guide_done").is_null());
        EXPECT_TRUE(g.preferences.set("guide_done", true));
        ASSERT_TRUE(g.data.save());
    }
    game::Game& again = w.restart();
    EXPECT_EQ(again.preferences.get("guide_done"), true);
    std::ifstream save(w.dir() / "game-data.json");
    const std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    // The raw text is searched, so the key would be found at any depth of the save.
    EXPECT_EQ(text.find("guide_done"), std::string::npos);
}

TEST(Preferences, AnUnreadableFileIsOneLineAndTheDefaults) {
    // Text that is not JSON, valid JSON with an array at the top, and an object cut off before its
    // value.
    for (const char* text : {"not json", "[1]", "{\"guide_done\": "}) {
        SCOPED_TRACE(text);
        TestWorld w;
        std::ofstream(w.dir() / game::kPreferencesFile, std::ios::binary) << text;
        game::Game& g = w.start();
        EXPECT_TRUE(g.preferences.get("guide_done").is_null());
        int lines = 0;
        for (const std::string& line : g.log.lines()) lines += line.find("Unreadable preferences file") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
}  // namespace sprout::testing
