// The launch prompt: a world closed without Save lives on only in the
// autosave. The next launch asks "Continue where you left off?" before any
// autosave of its own may replace it.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "game/globals/SaveText.hpp"
#include "game/scenes/Autosave.hpp"

namespace sprout::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kTenGameMinutes = 10 * 30;  // DateTimer ticks at scale 1
const Names kPrompt{"AutosaveBg", "AutosavePopup"};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string world_text(TestWorld& w) { return game::save_text(w.game().data.world_record()); }

void age(const fs::path& p, int minutes) { fs::last_write_time(p, fs::last_write_time(p) - std::chrono::minutes(minutes)); }

// A village grown on an old save and the window closed without Save: the
// closing autosave holds it. Returns the autosave's text.
std::string close_a_grown_world(TestWorld& w) {
    w.write_save(R"({"datetime":300})");
    age(w.dir() / "game-data.json", 5);
    start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    place_still(w, "Creature_Human_1", 340);
    place(w, "Building_House_1", 600);
    hold_clock(w, 754);  // 12:34
    EXPECT_TRUE(w.game().data.write_autosave());  // as the window does on closing
    return read(w.dir() / "autosave.json");
}

bool prompt_in_dump(TestWorld& w) { return run_script(w, "dump -\n").dumps.at(0)["prompt"].get<bool>(); }

TEST(LaunchPrompt, AWorldClosedWithoutSaveIsOfferedAndNotOverwrittenBeforeTheAnswer) {
    TestWorld w;
    const std::string village = close_a_grown_world(w);
    game::Game& g = w.restart();
    common_timer(w).stop();
    EXPECT_EQ(popups(w), kPrompt);
    EXPECT_TRUE(prompt_in_dump(w));
    game::ConfirmPopup& popup = hud(w).autosave_popup();
    EXPECT_EQ(popup.title().text, g.strings.tr("LAUNCH_TITLE"));
    EXPECT_NE(popup.desc_lines()[0]->text.find("12:34"), std::string::npos) << popup.desc_lines()[0]->text;
    EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), 0) << "the saved world stands until the answer";

    // The game runs on behind the prompt: its timer and its closing leave the slot alone.
    w.frames(2 * kTenGameMinutes + game::Autosave::kCollectAfterFrames);
    EXPECT_FALSE(g.data.write_autosave());
    g.signal_app_background.emit();
    EXPECT_EQ(read(w.dir() / "autosave.json"), village);

    press(w, "Autosave_Btn_OK");
    w.frames(1);
    EXPECT_TRUE(popups(w).empty());
    EXPECT_FALSE(prompt_in_dump(w));
    EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), 2) << "the village is back";
    EXPECT_EQ(world_text(w), village);
    EXPECT_TRUE(g.data.write_autosave()) << "answered: this run autosaves again";
}

TEST(LaunchPrompt, CancelAndEscKeepTheSavedWorldAndFreeTheSlot) {
    struct Case {
        const char* name;
        void (*answer)(TestWorld&);
    };
    const Case cases[] = {
        {"Cancel", [](TestWorld& w) { press(w, "Autosave_Btn_Cancel"); }},
        {"Esc", [](TestWorld& w) { key(w, engine::Key::escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        close_a_grown_world(w);
        game::Game& g = w.restart();
        const std::string saved_world = world_text(w);
        ASSERT_EQ(popups(w), kPrompt);
        c.answer(w);
        w.frames(1);
        EXPECT_TRUE(popups(w).empty());
        EXPECT_FALSE(g.closing()) << "Esc answers the prompt; it does not quit";
        EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), 0);
        EXPECT_EQ(world_text(w).size(), saved_world.size());
        EXPECT_TRUE(g.data.write_autosave());
    }
}

// Asked only when the autosave is newer than the save and holds another world.
TEST(LaunchPrompt, IsNotShownWithoutALaterOtherWorld) {
    struct Case {
        const char* name;
        void (*before_restart)(TestWorld&);
    };
    const Case cases[] = {
        {"no autosave", [](TestWorld& w) { fs::remove(w.dir() / "autosave.json"); }},
        {"saved since", [](TestWorld& w) {
             age(w.dir() / "autosave.json", 10);
             w.write_save(R"({"datetime":300})");
         }},
        {"the same world as the save", [](TestWorld& w) {
             ASSERT_TRUE(w.game().data.save());
             age(w.dir() / "game-data.json", 5);
             ASSERT_TRUE(w.game().data.write_autosave());
         }},
        {"an unreadable autosave", [](TestWorld& w) { std::ofstream(w.dir() / "autosave.json") << "{ not json"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        close_a_grown_world(w);
        c.before_restart(w);
        w.restart();
        EXPECT_TRUE(popups(w).empty());
        EXPECT_FALSE(prompt_in_dump(w));
        EXPECT_FALSE(w.game().data.autosave_held());
    }
}

// The new player's case: Save never pressed, so there is no save file at all.
TEST(LaunchPrompt, AWorldNeverSavedIsOfferedToo) {
    TestWorld w;
    start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    place(w, "Building_House_1", 600);
    ASSERT_TRUE(w.game().data.write_autosave());
    const std::string village = read(w.dir() / "autosave.json");
    ASSERT_FALSE(fs::exists(w.dir() / "game-data.json"));
    game::Game& g = w.restart();
    EXPECT_EQ(popups(w), kPrompt);
    w.frames(kTenGameMinutes + game::Autosave::kCollectAfterFrames);
    EXPECT_EQ(read(w.dir() / "autosave.json"), village) << "the empty world's autosave waits for the answer";
    key(w, engine::Key::enter);
    w.frames(1);
    EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), 1);
    EXPECT_FALSE(fs::exists(w.dir() / "game-data.json")) << "continuing saves nothing";
}

// The settings' row names the time of day its world was at, not "when the game last closed".
TEST(LaunchPrompt, TheSettingsOfferNamesTheAutosavesTime) {
    TestWorld w;
    close_a_grown_world(w);
    game::Game& g = w.game();
    press(w, "SettingButton Button_ContinueAutosave");
    const std::string desc = hud(w).autosave_popup().desc_lines()[0]->text;
    EXPECT_NE(desc.find("12:34"), std::string::npos) << desc;
    EXPECT_EQ(desc.find("{time}"), std::string::npos);
    EXPECT_EQ(hud(w).autosave_popup().keys().desc, "AUTOSAVE_AT_DESC");
    EXPECT_FALSE(g.data.autosave_held()) << "only the launch prompt holds the slot";
}

}  // namespace
}  // namespace sprout::testing
