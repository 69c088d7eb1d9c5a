// "Continue from autosave" in the settings panel, pressed through the driver
// on a real world: offered only while the autosave is newer than the save,
// and confirmed before the autosaved world takes this one's place.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "engine/Input.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/globals/SaveText.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::testing {
namespace {

namespace fs = std::filesystem;

// 300 frames, one tick short of nothing: ten ticks of 30 frames each, which brings the timer to
// its first autosave.
constexpr int kTenGameMinutes = 10 * 30;  // DateTimer ticks at scale 1


std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The live world in the same text form as the autosave file, so comparing two strings compares two
// whole worlds.
std::string world_text(TestWorld& w) { return game::save_text(w.game().data.world_record()); }

// A saved world played on until the autosave has caught it, then changed:
// the autosave holds a world the save file does not, and this one neither.
// `autosaved` is the autosave's text.
void play_past_an_autosave(TestWorld& w, std::string& autosaved) {
    w.write_save(R"({"datetime":300})");
    const fs::path save = w.dir() / "game-data.json";
    // The row depends on which file is newer, and the test plays ten game minutes in moments, so
    // the save is backdated to put the two file times clearly apart.
    fs::last_write_time(save, fs::last_write_time(save) - std::chrono::minutes(5));
    start_quiet(w);
    ASSERT_NE(place_still(w, "Creature_Fox", 400), nullptr);
    place(w, "Nature_Tree_1", 800);
    w.frames(kTenGameMinutes);
    // The timer's autosave is written off the frame; without this wait the read below could come
    // before the file is there.
    w.game().data.finish_autosave();
    autosaved = read(w.dir() / "autosave.json");
    EXPECT_NE(autosaved.find("Creature_Fox"), std::string::npos);
    // The human and the house come after the autosave, so neither file holds them and going back
    // to the autosave shows in the world's text.
    ASSERT_NE(place_still(w, "Creature_Human_1", 300), nullptr);
    place(w, "Building_House_1", 600);
    EXPECT_NE(world_text(w), autosaved);
}

TEST(AutosavePopup, OkBringsBackTheAutosavedWorld) {
    TestWorld w;
    std::string autosaved;
    // A failed ASSERT in the helper returns from the helper alone; this wrapper ends the test as
    // well. Such helpers must return void, hence the out-parameter for the text.
    ASSERT_NO_FATAL_FAILURE(play_past_an_autosave(w, autosaved));
    game::Game& g = w.game();
    const std::string saved = w.read_save();

    const ScriptRun opened = run_script(w, "press SettingButton\ndump -\n");
    const auto* row_text =
        dynamic_cast<engine::Label*>(hud(w).control("Button_ContinueAutosave")->find_child_named("Text"));
    ASSERT_NE(row_text, nullptr);
    EXPECT_EQ(row_text->text, g.strings.tr("SETTING_CONTINUE_AUTOSAVE"));
    ASSERT_EQ(opened.dumps.size(), 1u);
    // Stays false both when the dump lacks the row and when it lists it as not visible.
    bool listed = false;
    for (const game::Json& c : opened.dumps[0]["controls"]) {
        if (c["name"] == "Button_ContinueAutosave") listed = c["visible"].get<bool>();
    }
    EXPECT_TRUE(listed) << "the dump lists the row, shown";

    press(w, "Button_ContinueAutosave");
    EXPECT_EQ(popups(w), (Names{"AutosaveBg", "AutosavePopup"})) << "the panel closes first";
    EXPECT_EQ(hud(w).autosave_popup().title().text, g.strings.tr("AUTOSAVE_TITLE"));
    EXPECT_EQ(run_script(w, "dump -\n").dumps[0]["popups"], (Names{"AutosaveBg", "AutosavePopup"}));

    press(w, "Autosave_Btn_OK");
    EXPECT_TRUE(popups(w).empty());
    // The old world is emptied at once, but the autosaved things join with the next frame, so the
    // texts are compared after it.
    w.frames(1);
    EXPECT_EQ(world_text(w), autosaved) << "the world is the autosaved one";
    EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), 0);
    EXPECT_EQ(w.read_save(), saved) << "the save file is the Save button's alone";
    EXPECT_TRUE(g.log.lines().empty());
}

// Cancel and Esc leave the world; Enter is OK.
TEST(AutosavePopup, CancelEscAndEnterAnswerAsTheirButtons) {
    struct Case {
        const char* name;
        void (*answer)(TestWorld&);
        bool continues;
    };
    const Case cases[] = {
        {"Cancel", [](TestWorld& w) { press(w, "Autosave_Btn_Cancel"); }, false},
        {"Esc", [](TestWorld& w) { key(w, engine::Key::escape); }, false},
        {"Enter", [](TestWorld& w) { key(w, engine::Key::enter); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each answer, since Enter replaces the one it is pressed in.
        TestWorld w;
        std::string autosaved;
    ASSERT_NO_FATAL_FAILURE(play_past_an_autosave(w, autosaved));
        const std::string before = world_text(w);
        press(w, "SettingButton Button_ContinueAutosave");
        c.answer(w);
        EXPECT_TRUE(popups(w).empty());
        // Esc has to answer the popup without also starting to close the game.
        EXPECT_FALSE(w.game().closing());
        w.frames(1);
        // The helper made sure that the two texts differ, so a wrong answer cannot pass for the
        // right one.
        EXPECT_EQ(world_text(w), c.continues ? autosaved : before);
    }
}

TEST(AutosavePopup, TheRowIsHiddenWithoutANewerAutosave) {
    TestWorld w;
    start_quiet(w);
    press(w, "SettingButton");
    // Pressing a control that is not shown throws, which makes the press itself the test of
    // visibility.
    EXPECT_THROW(press(w, "Button_ContinueAutosave"), app::ScriptError) << "no autosave";
    press(w, "SettingPopup_Close");

    ASSERT_TRUE(w.game().data.write_autosave());
    press(w, "SettingButton");
    EXPECT_NO_THROW(press(w, "Button_ContinueAutosave")) << "an autosave and no save";
    press(w, "Autosave_Btn_Cancel");

    const fs::path autosave = w.dir() / "autosave.json";
    // Now the autosave is the older file: the save written by the next press is newer, and the row
    // must hide again.
    fs::last_write_time(autosave, fs::last_write_time(autosave) - std::chrono::minutes(5));
    press(w, "Button_Save SettingButton");
    EXPECT_THROW(press(w, "Button_ContinueAutosave"), app::ScriptError) << "saved since";
}

}  // namespace
}  // namespace sprout::testing
