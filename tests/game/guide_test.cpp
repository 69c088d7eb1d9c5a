// The first-launch guide: shown only with no save and no autosave, each
// step done by doing it, and never again once done.

#include <fstream>

#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/hud/Guide.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

// Plays short touch scripts and reads from the last state dump which step the guide is showing.
// Picking a tool, tapping the ground and looking around must come in that order, and a null step
// means that the guide is not shown. That it is done is kept in the preferences, apart from the
// save, so the tests also delete the saves and start again.
Json guide_after(TestWorld& w, const std::string& script) {
    return run_script(w, script + "\ndump -\n").dumps.back()["guide"];
}

TEST(Guide, EachStepIsDoneByDoingItAndTheGuideNeverShowsAgain) {
    TestWorld w;
    start_quiet(w);
    EXPECT_EQ(guide_after(w, "frames 1"), "pick_tool");
    EXPECT_EQ(guide_after(w, "touch down 500 300\ntouch up 500 300\nframes 1"), "pick_tool")
        << "a tap with no tool is not the step";
    EXPECT_EQ(guide_after(w, "press Button_Soil\nframes 1"), "tap_ground");
    EXPECT_EQ(guide_after(w, "touch down 500 300\ntouch up 500 300\nframes 1"), "look_around");
    EXPECT_EQ(guide_after(w, "press Button_Soil\ntouch down 500 200\ntouch move 505 200\ntouch up 505 200\nframes 1"),
              "look_around")
        << "a tremble is not a look around";
    // A drag of 60 units counts where the one of 5 above did not.
    EXPECT_TRUE(guide_after(w, "touch down 500 200\ntouch move 560 200\ntouch up 560 200\nframes 1").is_null());
    EXPECT_EQ(w.game().preferences.get(game::kGuideDoneKey), true);

    // With both files gone the restart looks like a first launch, so the stored preference alone
    // keeps the guide away.
    std::filesystem::remove(w.dir() / "game-data.json");
    std::filesystem::remove(w.dir() / "autosave.json");
    w.restart();
    EXPECT_TRUE(guide_after(w, "frames 1").is_null()) << "done once, never shown again";
    EXPECT_FALSE(w.read_save().find("guide") != std::string::npos) << "the save never holds it";
}

TEST(Guide, TheWheelIsALookAroundToo) {
    TestWorld w;
    start_quiet(w);
    EXPECT_TRUE(guide_after(w, "press Button_Water\nframes 1\ntouch down 500 300\ntouch up 500 300\nwheel 1 500 300\nframes 1")
                    .is_null());
}

TEST(Guide, ASaveOrAnAutosaveMeansItIsNoFirstLaunch) {
    for (const char* file : {"game-data.json", "autosave.json"}) {
        SCOPED_TRACE(file);
        TestWorld w;
        // The file has to exist before the world starts, since that is when a first launch is told
        // from a later one.
        std::ofstream(w.dir() / file) << R"({"datetime":720})";
        start_quiet(w);
        EXPECT_TRUE(guide_after(w, "frames 1").is_null());
    }
}

}  // namespace
}  // namespace sprout::testing
