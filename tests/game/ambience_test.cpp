// The ambience follows the time of day and the sound switch.

#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Ambience.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(Ambience, BirdsByDayCricketsAtNightNothingWithTheSoundOff) {
    struct Case {
        bool sound;
        double datetime;
        std::string_view loop;
    };
    // The pairs 299 and 300, 1139 and 1140 sit on either side of a change, so day runs from 300 up
    // to but not including 1140. With the sound off the time makes no difference.
    for (const Case& c : {Case{true, 0, "ambience_night"}, Case{true, 299, "ambience_night"},
                          Case{true, 300, "ambience_day"}, Case{true, 720, "ambience_day"},
                          Case{true, 1139, "ambience_day"}, Case{true, 1140, "ambience_night"},
                          Case{true, 1439, "ambience_night"}, Case{false, 720, ""}, Case{false, 0, ""}}) {
        EXPECT_EQ(game::ambience_for(c.sound, c.datetime), c.loop) << c.sound << " " << c.datetime;
    }
}

TEST(Ambience, TheLoopChangesWithTheClockAndStopsWithTheSwitch) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 720);
    // Each dump comes one frame after its change, so the loop has had a frame to follow. The last
    // one expects the night loop again because the clock still stands at 1200.
    const ScriptRun r = run_script(w,
                                   "frames 1\ndump -\ndatetime 1200\nframes 1\ndump -\n"
                                   "press SettingButton\npress Button_Volume\nframes 1\ndump -\n"
                                   "press Button_Volume\nframes 1\ndump -\n");
    EXPECT_EQ(r.dumps[0]["ambience"], "ambience_day");
    EXPECT_EQ(r.dumps[1]["ambience"], "ambience_night");
    EXPECT_FALSE(r.dumps[2]["isSound"]);
    EXPECT_TRUE(r.dumps[2]["ambience"].is_null());
    EXPECT_EQ(r.dumps[3]["ambience"], "ambience_night");
    for (const Json& d : r.dumps) {
        // A loop is reported under its own key and must not show up among the sounds as well.
        for (const Json& cue : d["sounds"]) EXPECT_EQ(cue.get<std::string>().find("ambience"), std::string::npos);
    }
}

}  // namespace
}  // namespace sprout::testing
