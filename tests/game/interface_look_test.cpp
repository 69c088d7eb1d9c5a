// What tells the interface's controls apart: OK and Cancel look different,
// the settings buttons carry their names and close ranks around a hidden
// one, and a released creature says so.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "game/scenes/hud/ConfirmPopup.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::testing {
namespace {

// Each popup is checked alone: its own OK must differ from its own Cancel, while two popups may
// share the same pair of looks. The popup's name is traced, so a failure tells which of the four
// it came from.
TEST(InterfaceLook, EveryConfirmationsOkAndCancelDifferInPlateAndBadge) {
    TestWorld w;
    start_quiet(w);
    game::HUD& h = hud(w);
    for (game::ConfirmPopup* p : {&h.reset_popup(), &h.review_popup(), &h.release_popup(), &h.autosave_popup()}) {
        SCOPED_TRACE(p->name());
        // A cast to a reference throws when the control is not a PlateButton, so a popup built
        // with another kind of button fails here and not at the comparisons.
        auto& ok = dynamic_cast<game::PlateButton&>(p->ok());
        auto& cancel = dynamic_cast<game::PlateButton&>(p->cancel());
        // One missing image would still differ from a present one and let the comparisons pass, so
        // all four have to be there first.
        ASSERT_TRUE(ok.normal && cancel.normal && ok.badge && cancel.badge);
        EXPECT_NE(ok.normal.sprite, cancel.normal.sprite);
        EXPECT_NE(ok.badge.sprite, cancel.badge.sprite);
    }
    for (const std::string& line : w.game().log.lines()) EXPECT_EQ(line.find("Missing image"), std::string::npos) << line;
}

const char* const kRow0[] = {"Button_Volume", "Button_Review", "Button_Website", "Button_Exit"};

// Left edges of the buttons now visible, in the order of kRow0. A hidden button adds no entry, so
// the size of the result is also the count of visible buttons.
std::vector<double> row0_x(TestWorld& w) {
    std::vector<double> xs;
    for (const char* name : kRow0) {
        const engine::Control* c = hud(w).control(name);
        if (c->visible) xs.push_back(c->position.x);
    }
    return xs;
}

TEST(InterfaceLook, SettingsButtonsCarryTheirNamesAndAHiddenReviewLeavesNoHole) {
    for (const char* os : {"Linux", "Android"}) {
        SCOPED_TRACE(os);
        TestWorld w;
        w.system().set_os_name(os);
        start_quiet(w);
        const std::vector<double> xs = row0_x(w);
        // Only Android shows all four buttons; on Linux one is hidden and three remain.
        ASSERT_EQ(xs.size(), std::string(os) == "Android" ? 4u : 3u);
        // Each gap is held against the first one. Left edges of 10, 60 and 110 give 50 and 50; a
        // hole left by a hidden button would give 50 and 100.
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i] - xs[i - 1], xs[1] - xs[0]) << "evenly spaced";
        const engine::Control* last = hud(w).control("Button_Exit");
        // The middle of the row is half way from the first left edge to the right edge of Exit,
        // the last name in kRow0. With the first button at 20 and Exit at 200, 40 wide, that is 20
        // + (240 - 20) / 2 = 130.
        EXPECT_NEAR(xs.front() + (last->position.x + last->size.x - xs.front()) / 2.0, game::kPanelWidth / 2.0, 0.5)
            << "the row stands in the middle of the panel";
        // This goes through kRow0 and not the visible buttons, so the hidden one must have a
        // proper label too.
        for (const char* name : kRow0) {
            const auto* label = dynamic_cast<const engine::Label*>(hud(w).control(name)->find_child_named("Label"));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_FALSE(label->text.empty());
            // A text that still holds LABEL_ is a string key that was never translated.
            EXPECT_EQ(label->text.find("LABEL_"), std::string::npos) << label->text;
        }
    }
}

TEST(InterfaceLook, AReleasedCreatureSaysItIsUnlocked) {
    TestWorld w;
    w.system().set_os_name("Android");
    game::Game& g = start_quiet(w);
    // The advert needs its loading time before the release can be confirmed; the extra frame
    // carries the clock past the end of it. The wait for the video below works the same way.
    w.frames(frames_for(game::kAdLoadSeconds) + 1);
    run_script(w, "press Button_Ogre\npress Release_Btn_OK\n");
    w.frames(frames_for(game::kAdVideoSeconds) + 1);
    run_script(w, "ad watch\n");
    EXPECT_TRUE(g.state.released_ogre);
    EXPECT_EQ(hud(w).desc_key(), "DESC_UNLOCKED_OGRE");
    // The key names the message and the label shows it, so the label must not show the bare key.
    EXPECT_NE(hud(w).desc_label().text, "DESC_UNLOCKED_OGRE");
    w.frames(frames_for(game::kDescSeconds) + 1);
    EXPECT_EQ(hud(w).desc_key(), "") << "a short message";
}

TEST(InterfaceLook, ALoadThatReleasesAllSaysSoOnceAndOnlyOnce) {
    TestWorld w;
    w.system().set_os_name("Android");
    game::Game& g = start_quiet(w);
    // The same failure comes twice with a dump after each. The three seconds between them give the
    // first message time to go, so a message in the second dump would be a new one.
    const ScriptRun r = run_script(w, "ad fail 3\ndump -\nseconds 3\nad fail 3\ndump -\n");
    EXPECT_TRUE(g.state.released_t_rex);
    EXPECT_EQ(r.dumps[0]["desc"], "DESC_UNLOCKED_ALL");
    EXPECT_TRUE(r.dumps[1]["desc"].is_null()) << "nothing new was released";
}

}  // namespace
}  // namespace sprout::testing
