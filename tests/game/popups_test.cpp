// The Save, Reset, settings and news buttons and their pop-ups, pressed
// through the driver on a real world.

#include <filesystem>
#include <string>
#include <vector>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "engine/Input.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/globals/GlobalTexture.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::testing {
namespace {


// The tests build a fresh TestWorld, press controls by name through the driver, and then read the
// outcome from the HUD, the state, the list of open pop-ups, the opened pages or the save. Sounds
// are checked by draining them: take_played is called before a press to throw away earlier sounds
// and again after it to read the new ones. The number of humans shows whether the world was
// touched, since it falls to 0 after a confirmed reset and rises when a touch gets through with a
// human selected.
int humans(TestWorld& w) { return w.game().utils.get_number_of_thing("Creature_Human"); }

// Renames fail: the save cannot replace the file, as on a full disk.
class NoRename final : public engine::PosixFileOps {
public:
    // Only this operation is overridden; the rest run as PosixFileOps does them, so the failure is
    // confined to the renaming step.
    bool rename(const std::string&, const std::string&) override { return false; }
};

TEST(SaveButton, SavesShowsSavedForTwoSecondsAndClearsTheTool) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    press(w, "Button_Water");
    // Drops the sounds made so far, so that the next call returns those of the Save press alone.
    g.global.take_played();
    press(w, "Button_Save");
    EXPECT_EQ(g.global.take_played(), Names{"click_save"});
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_EQ(hud(w).highlighted(), nullptr);
    EXPECT_EQ(hud(w).desc_key(), "DESC_SAVED");
    EXPECT_EQ(hud(w).desc_label().text, g.strings.tr("DESC_SAVED"));
    EXPECT_FALSE(w.read_save().empty());
    // One frame short of two seconds the text must still be there, and two frames later it must be
    // gone. This pins the duration without depending on the exact frame of the change.
    w.frames(frames_for(2.0) - 1);
    EXPECT_EQ(hud(w).desc_key(), "DESC_SAVED");
    w.frames(2);
    EXPECT_EQ(hud(w).desc_key(), "");
}

TEST(SaveButton, AFailedSaveSaysSoAndLeavesTheOldFile) {
    TestWorld w;
    w.write_save(R"({"isReviewed":false,"datetime":100})");
    NoRename files;
    // The game is started directly here in order to hand it the failing file operations.
    w.start(&files);
    common_timer(w).stop();
    // Read after the start and not taken from the literal above, so that only a change made by the
    // Save press can break the comparison.
    const std::string before = w.read_save();
    press(w, "Button_Save");
    EXPECT_EQ(hud(w).desc_key(), "DESC_SAVE_FAILED");
    EXPECT_EQ(w.read_save(), before);
    EXPECT_FALSE(w.game().log.lines().empty());
}

TEST(ResetPopup, OkEmptiesTheWorldShowsResetAndClosesWithItsBackground) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    // Save puts the world with its human into the file, then the Human button selects a tool. The
    // reset thus has a file to leave alone and a selection to clear.
    press(w, "Button_Save Button_Human");
    const std::string saved = w.read_save();
    g.global.take_played();
    press(w, "Button_Reset");
    EXPECT_EQ(g.global.take_played(), Names{"click"});
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_EQ(hud(w).highlighted(), nullptr);
    EXPECT_EQ(popups(w), (Names{"ResetBg", "ResetPopup"}));
    EXPECT_EQ(hud(w).reset_popup().title().text, g.strings.tr("RESET_TITLE"));
    press(w, "Reset_Btn_OK");
    EXPECT_EQ(humans(w), 0);
    EXPECT_EQ(hud(w).desc_key(), "DESC_RESET");
    EXPECT_TRUE(popups(w).empty());
    EXPECT_EQ(w.read_save(), saved) << "a reset writes nothing";
}

TEST(ResetPopup, CancelChangesNothingButTheSelection) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    // Opening the pop-up already clears the Bomb tool, and Cancel does not bring it back. The
    // Bomb's description stays, since nothing on this path replaces it.
    press(w, "Button_Bomb Button_Reset Reset_Btn_Cancel");
    EXPECT_EQ(humans(w), 1);
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_TRUE(popups(w).empty());
    EXPECT_EQ(hud(w).desc_key(), "DESC_BOMB");
}

TEST(ResetPopup, ItsBackgroundTakesEveryTouchAndEscCancels) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    press(w, "Button_Reset");
    g.state.active_menu = "Creature_Human_1";  // as if a tool were still selected
    // Opening the pop-up had cleared the tool. Without the selection forced above, this touch
    // would place nothing anyway and the check would prove nothing.
    run_script(w, "touch down 100 300\ntouch up 100 300\nframes 1\n");
    EXPECT_EQ(humans(w), 0) << "nothing is placed through the background";
    EXPECT_EQ(popups(w), (Names{"ResetBg", "ResetPopup"})) << "a touch beside it does not close it";
    key(w, engine::Key::escape);
    EXPECT_TRUE(popups(w).empty());
    EXPECT_FALSE(g.closing()) << "Esc closed the pop-up, not the game";
    key(w, engine::Key::escape);
    EXPECT_TRUE(g.closing()) << "with nothing open, Esc quits";
}

// Enter is tried twice with one human as the witness: the count stays 1 with nothing open and
// falls to 0 over the open pop-up, as it does after pressing Reset_Btn_OK.
TEST(ResetPopup, EnterPressesOk) {
    TestWorld w;
    start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    key(w, engine::Key::enter);
    EXPECT_EQ(humans(w), 1) << "no confirmation open";
    press(w, "Button_Reset");
    key(w, engine::Key::enter);
    EXPECT_EQ(humans(w), 0);
    EXPECT_TRUE(popups(w).empty());
}

TEST(SettingPopup, VolumeTwiceRestoresSoundAndItsImage) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    press(w, "Button_Water SettingButton");
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_EQ(popups(w), Names{"SettingPopup"});
    // The same button object is read after both presses, so the test sees its image change in
    // place. The cast is needed to reach the image fields.
    const auto* volume = dynamic_cast<engine::ImageButton*>(hud(w).control("Button_Volume"));
    press(w, "Button_Volume");
    EXPECT_FALSE(g.state.isSound);
    EXPECT_EQ(volume->normal.sprite, g.textures.get("setting_volume_off").sprite);
    // Empties the list, then asks for a sound while sound is off. A list that is still empty shows
    // that output_sound itself drops the request.
    g.global.take_played();
    g.global.output_sound("click");
    EXPECT_TRUE(g.global.take_played().empty());
    press(w, "Button_Volume");
    EXPECT_TRUE(g.state.isSound);
    EXPECT_EQ(volume->normal.sprite, g.textures.get("setting_volume_on").sprite);
    EXPECT_EQ(popups(w), Names{"SettingPopup"}) << "the volume button leaves the panel open";
}

TEST(SettingPopup, PagesOpenAndOffAndroidThereIsNoReviewButton) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    // The panel is opened once and four page buttons are pressed in a row, so it has to stay open
    // after a page is opened. The pages must be recorded in the order of the presses.
    press(w, "SettingButton Button_Website Button_Twitter Button_Instagram Button_Discord");
    using game::WebPage;
    EXPECT_EQ(g.opened_urls, (Names{g.settings.page(WebPage::website), g.settings.page(WebPage::twitter),
                                    g.settings.page(WebPage::instagram), g.settings.page(WebPage::discord)}));
    EXPECT_EQ(w.system().opened, g.opened_urls);
    EXPECT_THROW(press(w, "Button_Review"), app::ScriptError) << "hidden off Android";
}

TEST(SettingPopup, TheDumpKeepsOnlyTheLatestOpenedPages) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    press(w, "SettingButton");
    // These presses fill the list to its limit, and the next one must push out the oldest entry.
    // It opens a different page, so that back() proves the new entry was kept and not refused.
    for (std::size_t i = 0; i < game::Game::kOpenedKept; ++i) press(w, "Button_Website");
    press(w, "Button_Discord");
    ASSERT_EQ(g.opened_urls.size(), game::Game::kOpenedKept);
    EXPECT_EQ(g.opened_urls.back(), g.settings.page(game::WebPage::discord));
    EXPECT_EQ(w.system().opened.size(), game::Game::kOpenedKept + 1) << "every page still reaches the system";
}

TEST(SettingPopup, ATouchBesideThePanelClosesItAndPlacesNothing) {
    // Unlike the confirmations, these two panels list no separate background, and a touch outside
    // closes them.
    for (const char* opener : {"SettingButton", "NewsButton"}) {
        SCOPED_TRACE(opener);
        TestWorld w;
        game::Game& g = start_quiet(w);
        press(w, opener);
        ASSERT_EQ(popups(w).size(), 1u);
        g.state.active_menu = "Creature_Human_1";
        run_script(w, "touch down 60 300\ntouch up 60 300\nframes 1\n");
        EXPECT_TRUE(popups(w).empty());
        EXPECT_EQ(humans(w), 0);
        // The same touch at the same point now places a human, so only the open panel can have
        // stopped the first one.
        run_script(w, "touch down 60 300\ntouch up 60 300\nframes 1\n");
        EXPECT_EQ(humans(w), 1) << "once closed, touches reach the world again";
    }
}

TEST(SettingPopup, ExitQuitsAtOnceWithoutSaving) {
    TestWorld w;
    start_quiet(w);
    place_still(w, "Creature_Human_1", 300);
    press(w, "SettingButton Button_Exit");
    EXPECT_TRUE(w.system().quit_requested);
    // No Save was pressed in this world, so empty text means that leaving did not write one.
    EXPECT_TRUE(w.read_save().empty());
}

// The driver stops where the window does: nothing after Exit or Esc runs.
TEST(SettingPopup, ExitAndEscEndTheScriptOnTheirLine) {
    for (const char* quit : {"press SettingButton\npress Button_Exit\n", "key escape\n"}) {
        SCOPED_TRACE(quit);
        TestWorld w;
        game::Game& g = start_quiet(w);
        place_still(w, "Creature_Human_1", 300);
        // The lines after the quitting one would leave traces: a file from save and an entry in
        // r.dumps from dump. Neither may appear.
        const ScriptRun r = run_script(w, std::string(quit) + "save\ndump -\nframes 10\n");
        EXPECT_TRUE(g.closing());
        EXPECT_TRUE(r.dumps.empty());
        EXPECT_FALSE(std::filesystem::exists(w.dir() / "game-data.json")) << "a later save never ran";
    }
}

TEST(NewsPopup, ATouchPressOnTheImageOpensThePromotedApp) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    g.global.take_played();
    press(w, "NewsButton");
    EXPECT_EQ(g.global.take_played(), Names{"click"});
    EXPECT_EQ(popups(w), Names{"NewsPopup"});
    const engine::Rect r = hud(w).control("NewsImage")->screen_rect();
    engine::InputEvent touch;
    // The point is taken from the image's own rectangle, so the touch hits it wherever the layout
    // puts it.
    touch.position = {r.x + 10, r.y + 10};
    g.input(touch);
    EXPECT_EQ(g.opened_urls, Names{g.settings.page(game::WebPage::news_store)}) << "on the press, not the release";
    // Only the type changes, so the release comes at the same point as the press and must not open
    // the page a second time.
    touch.type = engine::InputType::TouchRelease;
    g.input(touch);
    EXPECT_EQ(g.opened_urls.size(), 1u);
    key(w, engine::Key::escape);
    EXPECT_TRUE(popups(w).empty());
}

TEST(ReviewPopup, AcceptingAndQuittingWithoutSaveLetsThePromptComeAgain) {
    TestWorld w;
    w.system().set_os_name("Android");
    game::Game& g = start_quiet(w);
    press(w, "SettingButton Button_Review");
    EXPECT_EQ(popups(w), (Names{"ReviewBg", "ReviewPopup"})) << "the panel closes first";
    press(w, "Review_Btn_OK");
    EXPECT_TRUE(g.data.isReviewed());
    EXPECT_EQ(g.opened_urls, Names{g.settings.page(game::WebPage::store)});
    EXPECT_TRUE(popups(w).empty());

    game::Game& again = w.restart();
    EXPECT_FALSE(again.data.isReviewed()) << "it reaches the file only with a Save";
    // The review moment is minute 400, which is 6 * 60 + 40, so the clock is set one minute before
    // it and run for one tick. Counting draws keeps the check independent of whether the roll
    // opens the prompt.
    again.data.set_datetime(399);
    w.frames(frames_for(game::timer_speed));
    EXPECT_EQ(hud(w).moments().draws(), 1) << "the review roll is drawn again";
}

TEST(ReviewPopup, OffAndroidOkOpensNoPageButStillSetsReviewed) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    // Opened through its method, because the button that leads here is hidden off Android.
    hud(w)._open_review();
    press(w, "Review_Btn_OK");
    EXPECT_TRUE(g.data.isReviewed());
    EXPECT_TRUE(g.opened_urls.empty());
    EXPECT_TRUE(w.system().opened.empty());
    press(w, "Button_Save");
    EXPECT_TRUE(game::Json::parse(w.read_save())["isReviewed"].get<bool>());
}

TEST(Popups, EveryTextOnThemIsTheChosenLanguages) {
    TestWorld w;
    w.language = "ru";
    game::Game& g = start_quiet(w);
    press(w, "Button_Reset");
    // The expected text is written out and not looked up, so a table that fell back to another
    // language would fail here.
    EXPECT_EQ(hud(w).reset_popup().title().text, "Сбросить мир?");
    EXPECT_EQ(hud(w).reset_popup().desc_lines()[1]->text, "а земля снова станет простой почвой.");
    press(w, "Reset_Btn_OK");
    EXPECT_EQ(hud(w).desc_label().text, g.strings.tr("DESC_RESET"));
    // The label was compared with the table; comparing the table with a literal fixes the text
    // that is really shown.
    EXPECT_EQ(g.strings.tr("DESC_RESET"), "Мир сброшен");
}

}  // namespace
}  // namespace sprout::testing

namespace sprout::testing {
namespace {

TEST(Popups, EveryButtonIsAFingertipsTarget) {
    TestWorld w;
    w.system().set_os_name("Android");
    start_quiet(w);
    for (const char* name :
         {"Button_Save", "Button_Reset", "SettingButton", "NewsButton", "Reset_Btn_OK", "Reset_Btn_Cancel",
          "Button_Volume", "Button_Review", "Button_Website", "Button_Exit", "Button_Twitter", "Button_Instagram",
          "Button_Discord", "SettingPopup_Close", "NewsPopup_Close", "NewsImage", "Review_Btn_OK",
          "Review_Btn_Cancel", "Release_Btn_OK", "Release_Btn_Cancel", "Button_ContinueAutosave", "Autosave_Btn_OK",
          "Autosave_Btn_Cancel"}) {
        SCOPED_TRACE(name);
        // No pop-up is opened first: the controls must be found by name even while their pop-up is
        // closed.
        const engine::Control* c = hud(w).control(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->size.x, 48.0);
        EXPECT_GE(c->size.y, 48.0);
    }
}

}  // namespace
}  // namespace sprout::testing
