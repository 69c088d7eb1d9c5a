// The locked creatures, the adverts that release them and the interface's
// moments, over a real world through the driver, with the simulated
// advertising service when the game runs as Android.

#include <string>
#include <vector>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/globals/GlobalTexture.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Lockable.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::testing {
namespace {

using game::kLockableCreatures;
using game::LockableCreature;
using game::SimulatedAdvert;

// Follows a locked creature from the press on its button, through the release pop-up and the
// video, to the reward that sets its flag and changes its icon. The system name decides the start:
// off Android all four are released and no advert loads, while on Android they are locked and one
// load is under way. The creature's name waits in the HUD's release_type until a release clears
// it, so cancelling the pop-up does not lose it. The timed moments are judged by counters: draws()
// for rolls made and shows() for adverts asked for.
game::Game& start_android(TestWorld& w) {
    w.system().set_os_name("Android");
    return start_quiet(w);
}


// The flags come in the order of kLockableCreatures: samurai, ogre, devil rabbit, T-Rex. The
// expected vectors rely on it, so {false, false, false, true} means that only the T-Rex is
// released.
std::vector<bool> flags(const game::GlobalState& s) {
    std::vector<bool> out;
    for (const LockableCreature& c : kLockableCreatures) out.push_back(game::is_released(s, c));
    return out;
}

// Which icon each lockable button shows: true for the released one.
std::vector<bool> icons(TestWorld& w) {
    std::vector<bool> out;
    for (const LockableCreature& c : kLockableCreatures) {
        const auto* button = dynamic_cast<engine::ImageButton*>(hud(w).control(c.button()));
        // Sprites are compared, so a button showing anything but its released icon counts as
        // locked.
        out.push_back(button->normal.sprite == w.game().textures.get(c.icon()).sprite);
    }
    return out;
}

// What popups returns while the confirmation is open, with the background before the pop-up.
const std::vector<std::string> kReleaseOpen = {"ReleaseBg", "ReleasePopup"};

// The extra frame steps over the end of the load time, so the video is ready when this returns.
void let_load(TestWorld& w) { w.frames(frames_for(game::kAdLoadSeconds) + 1); }

// The video plays to its end, and the player presses its close button.
void watch_to_the_end(TestWorld& w) {
    // simulated_ad() is null off Android, so this helper needs a world from start_android with a
    // video already showing.
    SimulatedAdvert& ad = *w.game().simulated_ad();
    ASSERT_TRUE(ad.playing());
    EXPECT_THROW(run_script(w, "ad watch\n"), app::ScriptError) << "no close button before the end";
    w.frames(frames_for(game::kAdVideoSeconds) + 1);
    ASSERT_TRUE(ad.close_shown());
    run_script(w, "ad watch\n");
}

// Runs the clock from one minute before `minute` onto it.
void tick_onto(TestWorld& w, double minute) {
    // The clock moves one minute per timer_speed seconds, so one period after minute - 1 lands on
    // the minute: 659 becomes 660, and 1439 becomes 1440, which wraps to 0. Setting the minute
    // directly would skip the tick that the moments hang on.
    w.game().data.set_datetime(minute - 1.0);
    w.frames(frames_for(game::timer_speed));
}

TEST(Release, OffAndroidAllFourAreReleasedAndNoAdvertIsEverAsked) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, true));
    EXPECT_EQ(icons(w), std::vector<bool>(4, true));
    EXPECT_EQ(g.simulated_ad(), nullptr) << "nothing drawn off Android";
    run_script(w, "press Button_Samurai\n");
    EXPECT_EQ(g.state.active_menu, "Creature_Samurai") << "selected at once";
    EXPECT_TRUE(popups(w).empty());
    // Eleven o'clock and midnight, the two times of day at which Android may show an advert.
    tick_onto(w, 660);
    tick_onto(w, 1440);
    EXPECT_EQ(g.adverts.loads(), 0);
    EXPECT_EQ(g.adverts.shows(), 0);
    EXPECT_EQ(hud(w).moments().draws(), 0) << "advert rolls are drawn only on Android";
}

TEST(Release, OnAndroidTheFourStartLockedAndOneVideoLoads) {
    TestWorld w;
    game::Game& g = start_android(w);
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
    EXPECT_EQ(icons(w), std::vector<bool>(4, false));
    EXPECT_EQ(g.adverts.loads(), 1);
    SimulatedAdvert& ad = *g.simulated_ad();
    EXPECT_FALSE(ad.test_mode()) << "not a debug build";
    EXPECT_EQ(ad.unit_id(), g.settings.ad_unit_live);
    EXPECT_EQ(ad.state(), SimulatedAdvert::State::loading);
    let_load(w);
    EXPECT_EQ(ad.state(), SimulatedAdvert::State::loaded);
    // Loading ends out of sight; the video becomes visible only when a show is asked for.
    EXPECT_FALSE(ad.visible);
}

TEST(Release, ALockedPressOpensItsPopupWithoutSelecting) {
    TestWorld w;
    game::Game& g = start_android(w);
    // A tool is chosen first, so that the press on the locked button has a selection to clear and
    // a description to leave in place.
    run_script(w, "press Button_Water\n");
    g.global.take_played();
    run_script(w, "press Button_Ogre\n");
    EXPECT_EQ(g.global.take_played(), std::vector<std::string>{"click"});
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_EQ(hud(w).desc_key(), "DESC_WATER") << "no text of its own";
    EXPECT_EQ(hud(w).release_type, "ogre");
    EXPECT_EQ(popups(w), kReleaseOpen);
    game::ConfirmPopup& p = hud(w).release_popup();
    EXPECT_EQ(p.title().text, g.strings.tr("RELEASE_TITLE_OGRE"));
    EXPECT_EQ(p.keys().desc, "RELEASE_DESC");
    // Another creature's pop-up replaces the pending name.
    run_script(w, "press Release_Btn_Cancel\npress Button_TRex\n");
    EXPECT_EQ(hud(w).release_type, "t_rex");
    // The reference taken for the Ogre still serves: both creatures share one pop-up, and its
    // title is replaced.
    EXPECT_EQ(p.title().text, g.strings.tr("RELEASE_TITLE_T_REX"));
}

TEST(Release, OkShowsTheVideoAndItsRewardReleasesThePendingCreature) {
    TestWorld w;
    game::Game& g = start_android(w);
    // The load has to finish first, or the OK press would find no video to play.
    let_load(w);
    run_script(w, "press Button_Samurai\npress Release_Btn_OK\n");
    EXPECT_EQ(g.adverts.shows(), 1);
    EXPECT_EQ(popups(w), kReleaseOpen) << "open until the video closes";
    watch_to_the_end(w);
    EXPECT_EQ(flags(g.state), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(icons(w), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(hud(w).release_type, "") << "repainting clears it";
    EXPECT_TRUE(popups(w).empty()) << "the closed video closes the pop-up and its background";
    // The first load came with the start, so 2 means exactly one new load.
    EXPECT_EQ(g.adverts.loads(), 2) << "every closed video starts the next load";
    run_script(w, "press Button_Samurai\n");
    EXPECT_EQ(g.state.active_menu, "Creature_Samurai");
}

TEST(Release, CancelThenTheMidnightRewardStillReleasesTheSamurai) {
    TestWorld w;
    game::Game& g = start_android(w);
    let_load(w);
    run_script(w, "press Button_Samurai\npress Release_Btn_Cancel\n");
    EXPECT_TRUE(popups(w).empty());
    EXPECT_EQ(hud(w).release_type, "samurai") << "closing leaves the pending name";
    // This advert comes from the clock and not from the pop-up, yet its reward goes to the
    // creature still pending, here the cancelled samurai.
    tick_onto(w, 1440);
    EXPECT_EQ(g.data.datetime(), 0.0);
    EXPECT_EQ(g.adverts.shows(), 1) << "midnight always shows";
    EXPECT_EQ(hud(w).moments().draws(), 0) << "and draws nothing";
    watch_to_the_end(w);
    EXPECT_TRUE(g.state.released_samurai);
}

TEST(Release, RewardAndClosedMayComeInEitherOrder) {
    for (const char* events : {"ad reward\nad close\n", "ad close\nad reward\n"}) {
        SCOPED_TRACE(events);
        TestWorld w;
        game::Game& g = start_android(w);
        // The events are sent by the script without playing a video. In the second order the close
        // comes first and must keep the pending name, or the reward would have nothing to release.
        run_script(w, std::string("press Button_TRex\n") + events);
        EXPECT_EQ(flags(g.state), (std::vector<bool>{false, false, false, true}));
        EXPECT_TRUE(popups(w).empty());
    }
}

TEST(Release, EventsWithoutAPendingReleaseOrAPopup) {
    TestWorld w;
    game::Game& g = start_android(w);
    run_script(w, "ad reward\n");  // after a timed advert: nothing pending
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
    run_script(w, "ad close\n");
    EXPECT_EQ(g.adverts.loads(), 2) << "a closed event with no pop-up only loads again";
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
    EXPECT_TRUE(popups(w).empty());
}

TEST(Release, LoadFailuresReleaseAllFourOnlyWithCodeThree) {
    // The neighbours 2 and 4 are tried as well, so a rule such as "3 or more" would fail here.
    for (const int code : {0, 2, 3, 4}) {
        SCOPED_TRACE(code);
        TestWorld w;
        game::Game& g = start_android(w);
        run_script(w, "press Button_Samurai\nad fail " + std::to_string(code) + "\n");
        const bool all = code == 3;
        EXPECT_EQ(flags(g.state), std::vector<bool>(4, all));
        EXPECT_EQ(icons(w), std::vector<bool>(4, all));
        EXPECT_EQ(popups(w), kReleaseOpen) << "open until Cancel or a closed video";
        EXPECT_EQ(g.adverts.loads(), 1) << "no new load until a video closes";
        // Nothing loaded: the show request finds nothing to show.
        run_script(w, "press Release_Btn_OK\n");
        EXPECT_FALSE(g.simulated_ad()->playing());
    }
}

TEST(Release, TheVideoCoversTheGameAndCountsRealTimeWhateverTheTimeScale) {
    TestWorld w;
    game::Game& g = start_android(w);
    // At this scale a video that followed game time would end sixteen times too early, and the
    // close button would already show at the first check below.
    g.tree.set_time_scale(16);
    let_load(w);
    g.adverts.show_ads();
    SimulatedAdvert& ad = *g.simulated_ad();
    EXPECT_TRUE(ad.visible);
    // With a human selected, a touch that got past the video would place one and change the count.
    g.state.active_menu = "Creature_Human_1";
    const int humans = g.utils.get_number_of_thing("Creature_Human");
    run_script(w, "touch down 300 300\ntouch up 300 300\n");
    w.frames(1);
    EXPECT_EQ(g.utils.get_number_of_thing("Creature_Human"), humans) << "the video takes every touch";
    // With N as frames_for(kAdVideoSeconds), the frame calls since the touch add up to N - 3 at
    // the first check and N + 1 at the second, so the two checks lie on either side of the end.
    w.frames(frames_for(game::kAdVideoSeconds) - 4);
    EXPECT_FALSE(ad.close_shown());
    w.frames(4);
    EXPECT_TRUE(ad.close_shown());
}

TEST(Release, WhileTheVideoPlaysEscIsItsCloseButton) {
    TestWorld w;
    game::Game& g = start_android(w);
    let_load(w);
    run_script(w, "press Button_Ogre\npress Release_Btn_OK\n");
    // One event is sent twice. Before the end the video swallows it, leaving the pop-up and the
    // game open; after the end it closes the video, and the Ogre is released.
    engine::InputEvent esc;
    esc.type = engine::InputType::Key;
    esc.key = engine::Key::escape;
    g.input(esc);
    EXPECT_TRUE(g.simulated_ad()->playing()) << "no close button yet";
    EXPECT_EQ(popups(w), kReleaseOpen);
    EXPECT_FALSE(g.closing());
    w.frames(frames_for(game::kAdVideoSeconds) + 1);
    g.input(esc);
    EXPECT_FALSE(g.simulated_ad()->playing());
    EXPECT_TRUE(g.state.released_ogre);
    EXPECT_TRUE(popups(w).empty());
    EXPECT_FALSE(g.closing());
}

TEST(Moments, TheElevenOClockRollIsDrawnOnlyOnItsTickAndOnlyOnAndroid) {
    TestWorld w;
    game::Game& g = start_android(w);
    // Stops one minute early to show that no roll is drawn ahead of time; the next period reaches
    // 660, which is 11 * 60.
    tick_onto(w, 659);
    EXPECT_EQ(hud(w).moments().draws(), 0);
    w.frames(frames_for(game::timer_speed));
    EXPECT_EQ(g.data.datetime(), 660.0);
    EXPECT_EQ(hud(w).moments().draws(), 1);
}

// Which of `days` moments show an advert, in one run.
std::vector<int> shown_at(void (game::Moments::*moment)(), int days) {
    TestWorld w;
    game::Game& g = start_android(w);
    std::vector<int> out;
    for (int day = 0; day < days; ++day) {
        // The moment is called directly, without the clock. An advert counts for this day if
        // shows() rose during the call; it counts requests, so no video has to be loaded or closed
        // in between.
        const int before = g.adverts.shows();
        (hud(w).moments().*moment)();
        if (g.adverts.shows() > before) out.push_back(day);
    }
    EXPECT_EQ(hud(w).moments().draws(), days);
    return out;
}

TEST(Moments, AdvertRollsRepeatFromRunToRunAtTheirChances) {
    const std::vector<int> at_1100 = shown_at(&game::Moments::advert_moment_1100, 300);
    EXPECT_EQ(at_1100, shown_at(&game::Moments::advert_moment_1100, 300)) << "never seeded from the clock";
    // 150 of 300 fits a chance of one half, with a standard deviation of about 8.7, so the margin
    // is four deviations. The reset below fits one third: 100 of 300, with a deviation of about
    // 8.2.
    EXPECT_NEAR(static_cast<double>(at_1100.size()), 150.0, 35.0);
    const std::vector<int> after_reset = shown_at(&game::Moments::advert_moment_reset, 300);
    EXPECT_NEAR(static_cast<double>(after_reset.size()), 100.0, 30.0);
}

TEST(Moments, ResetOkRollsForAnAdvertOnAndroidOnly) {
    for (const char* os : {"Linux", "Android"}) {
        SCOPED_TRACE(os);
        TestWorld w;
        w.system().set_os_name(os);
        start_quiet(w);
        run_script(w, "press Button_Reset\npress Reset_Btn_OK\n");
        // Off Android the count stays 0, so the roll is skipped altogether and not drawn and then
        // ignored.
        EXPECT_EQ(hud(w).moments().draws(), std::string(os) == "Android" ? 1 : 0);
    }
}

TEST(Moments, TheReviewPromptComesAt0640UntilReviewedOnEverySystem) {
    for (const char* os : {"Linux", "Android"}) {
        SCOPED_TRACE(os);
        TestWorld w;
        w.system().set_os_name(os);
        game::Game& g = start_quiet(w);
        int opened = 0;
        for (int day = 0; day < 60; ++day) {
            // Each pass sets the clock back to 399 and ticks onto 400, so sixty passes stand for
            // sixty mornings.
            tick_onto(w, 400);
            if (!popups(w).empty()) ++opened;
            // An open prompt has to be cancelled before the next pass, or it would be counted
            // again.
            if (hud(w).review_popup().is_open()) run_script(w, "press Review_Btn_Cancel\n");
        }
        EXPECT_EQ(hud(w).moments().draws(), 60);
        // 12 of 60 fits one chance in five; the margin of 9 is about three standard deviations.
        EXPECT_NEAR(opened, 12, 9);
        g.data.set_isReviewed(true);
        tick_onto(w, 400);
        EXPECT_EQ(hud(w).moments().draws(), 60) << "nothing drawn once reviewed";
        EXPECT_TRUE(popups(w).empty());
    }
}

TEST(AdScript, TheDriverPlaysTheSimulatedServicesEventsAndTheDumpShowsThem) {
    TestWorld w;
    start_android(w);
    const ScriptRun run = run_script(w,
                                     "press Button_Samurai\n"
                                     "ad loaded\n"
                                     "dump -\n"
                                     "ad reward\n"
                                     "ad close\n"
                                     "ad fail 3\n"
                                     "dump -\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const game::Json& before = run.dumps[0];
    EXPECT_EQ(before["popups"], game::Json::parse(R"(["ReleaseBg","ReleasePopup"])"));
    EXPECT_EQ(before["release_type"], "samurai");
    EXPECT_EQ(before["released"],
              game::Json::parse(R"({"samurai":false,"ogre":false,"devil_rabbit":false,"t_rex":false})"));
    EXPECT_EQ(before["ads"], game::Json::parse(R"({"loads":1,"shows":0})"));
    EXPECT_EQ(before["isSound"], true);
    EXPECT_EQ(before["isReviewed"], false);
    EXPECT_EQ(before["opened_urls"], game::Json::array());
    EXPECT_EQ(before["lang"], "en");
    const game::Json& after = run.dumps[1];
    // The reward released the samurai alone, and the failure with code 3 released the other three.
    // The close between them started the second load; the failure started none.
    EXPECT_EQ(after["released"], game::Json::parse(R"({"samurai":true,"ogre":true,"devil_rabbit":true,"t_rex":true})"));
    // An empty pending name is dumped as null, not as an empty string.
    EXPECT_EQ(after["release_type"], nullptr);
    EXPECT_EQ(after["popups"], game::Json::array());
    EXPECT_EQ(after["ads"]["loads"], 2);
}

TEST(AdScript, OffAndroidTheCommandIsAnError) {
    TestWorld w;
    start_quiet(w);
    EXPECT_THROW(run_script(w, "ad loaded\n"), app::ScriptError);
    TestWorld a;
    start_android(a);
    // In order: no event, no code, a code that is not a number, an unknown event, watch with no
    // video playing, and a word too many.
    for (const char* bad : {"ad\n", "ad fail\n", "ad fail x\n", "ad dance\n", "ad watch\n", "ad close now\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(run_script(a, bad), app::ScriptError);
    }
}

}  // namespace
}  // namespace sprout::testing

namespace sprout::testing {
namespace {

// Fixes the order of the rows, which the expected flag and icon vectors depend on, and checks that
// each row names a flag.
TEST(Release, TheLockableRowsAreTheFourStrongCreaturesOfTheMenu) {
    const std::vector<std::string_view> kinds = {"Creature_Samurai", "Creature_Ogre", "Creature_DevilRabbit",
                                                 "Creature_TRex"};
    for (std::size_t i = 0; i < kLockableCreatures.size(); ++i) {
        EXPECT_EQ(kLockableCreatures[i].tool->value, kinds[i]);
        EXPECT_NE(kLockableCreatures[i].flag(), nullptr);
    }
}

}  // namespace
}  // namespace sprout::testing
