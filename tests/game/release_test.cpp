// The locked creatures, the adverts that release them and the interface's
// moments, over a real world with the simulated advertising service.

#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/scenes/hud/Lockable.hpp"
#include "game/scenes/hud/Moments.hpp"
#include "game/scenes/hud/Release.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::testing {
namespace {

using game::kLockableCreatures;
using game::LockableCreature;
using game::SimulatedAdvert;

// What the release asked of its pictures.
struct ViewLog final : game::ReleaseView {
    int paints = 0;
    std::vector<std::string> opened;
    int closes = 0;
    bool open = false;
    void paint_lock_icons() override { ++paints; }
    void open_release_popup(const LockableCreature& c) override {
        opened.emplace_back(c.release_name);
        open = true;
    }
    void close_release_popup() override {
        ++closes;
        open = false;
    }
};

struct Interface {
    explicit Interface(game::Game& g) : release(g), moments(g) { release.set_view(&view); }
    ViewLog view;
    game::Release release;
    game::Moments moments;
};

game::Game& start_android(TestWorld& w) {
    w.system().set_os_name("Android");
    return start_quiet(w);
}

std::vector<bool> flags(const game::GlobalState& s) {
    std::vector<bool> out;
    for (const LockableCreature& c : kLockableCreatures) out.push_back(game::is_released(s, c));
    return out;
}

const LockableCreature& samurai() { return *game::lockable_by_release_name("samurai"); }

// Lets the pending load finish by itself.
void let_load(TestWorld& w) { w.frames(frames_for(game::kAdLoadSeconds) + 1); }

// The video plays to its end, and the player presses its close button.
void watch_to_the_end(TestWorld& w) {
    SimulatedAdvert& ad = *w.game().simulated_ad();
    ASSERT_TRUE(ad.playing());
    EXPECT_FALSE(ad.press_close()) << "no close button before the end";
    w.frames(frames_for(game::kAdVideoSeconds) + 1);
    ASSERT_TRUE(ad.close_shown());
    EXPECT_TRUE(ad.press_close());
}

TEST(Release, OffAndroidAllFourAreReleasedAndNoAdvertIsEverAsked) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    Interface ui(g);
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, true));
    EXPECT_EQ(g.simulated_ad(), nullptr) << "nothing drawn off Android";
    ui.moments.advert_moment_1100();
    ui.moments.advert_moment_midnight();
    ui.moments.advert_moment_reset();
    ui.release._on_Release_Btn_OK_pressed();
    EXPECT_EQ(g.adverts.loads(), 0);
    EXPECT_EQ(g.adverts.shows(), 0);
    EXPECT_EQ(ui.moments.draws(), 0) << "advert rolls are drawn only on Android";
}

TEST(Release, OnAndroidTheFourStartLockedAndOneVideoLoads) {
    TestWorld w;
    game::Game& g = start_android(w);
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
    EXPECT_EQ(g.adverts.loads(), 1);
    SimulatedAdvert& ad = *g.simulated_ad();
    EXPECT_FALSE(ad.test_mode()) << "not a debug build";
    EXPECT_EQ(ad.unit_id(), g.settings.ad_unit_live);
    EXPECT_EQ(ad.state(), SimulatedAdvert::State::loading);
    let_load(w);
    EXPECT_EQ(ad.state(), SimulatedAdvert::State::loaded);
    EXPECT_FALSE(ad.visible);
}

TEST(Release, ALockedPressOpensThePopupWithoutSelecting) {
    TestWorld w;
    game::Game& g = start_android(w);
    Interface ui(g);
    g.state.active_menu = "Special_Water";
    g.global.take_played();
    ui.release.press_locked(*game::lockable_by_release_name("ogre"));
    EXPECT_EQ(g.global.take_played(), std::vector<std::string>{"click"});
    EXPECT_EQ(g.state.active_menu, "");
    EXPECT_EQ(ui.release.release_type(), "ogre");
    EXPECT_EQ(ui.view.opened, std::vector<std::string>{"ogre"});
    // Another creature's pop-up replaces the pending name.
    ui.release.press_locked(samurai());
    EXPECT_EQ(ui.release.release_type(), "samurai");
}

TEST(Release, OkShowsTheVideoAndItsRewardReleasesThePendingCreature) {
    TestWorld w;
    game::Game& g = start_android(w);
    Interface ui(g);
    let_load(w);
    ui.release.press_locked(samurai());
    ui.release._on_Release_Btn_OK_pressed();
    EXPECT_EQ(g.adverts.shows(), 1);
    watch_to_the_end(w);
    EXPECT_EQ(flags(g.state), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ui.release.release_type(), "") << "repainting clears it";
    EXPECT_EQ(ui.view.paints, 1);
    EXPECT_FALSE(ui.view.open) << "the closed video closes the pop-up";
    EXPECT_EQ(g.adverts.loads(), 2) << "every closed video starts the next load";
    EXPECT_FALSE(g.simulated_ad()->visible);
}

TEST(Release, CancelThenTheMidnightRewardStillReleasesTheSamurai) {
    TestWorld w;
    game::Game& g = start_android(w);
    Interface ui(g);
    let_load(w);
    ui.release.press_locked(samurai());
    ui.release._on_Release_Btn_Cancel_pressed();
    EXPECT_FALSE(ui.view.open);
    EXPECT_EQ(ui.release.release_type(), "samurai") << "closing leaves the pending name";
    ui.moments.advert_moment_midnight();
    watch_to_the_end(w);
    EXPECT_TRUE(g.state.released_samurai);
    EXPECT_EQ(ui.moments.draws(), 0) << "midnight always shows: nothing is drawn";
}

TEST(Release, RewardAndClosedMayComeInEitherOrder) {
    for (const bool closed_first : {false, true}) {
        SCOPED_TRACE(closed_first ? "closed first" : "reward first");
        TestWorld w;
        game::Game& g = start_android(w);
        Interface ui(g);
        SimulatedAdvert& ad = *g.simulated_ad();
        ui.release.press_locked(*game::lockable_by_release_name("t_rex"));
        if (closed_first) ad.play_closed();
        ad.play_reward();
        if (!closed_first) ad.play_closed();
        EXPECT_EQ(flags(g.state), (std::vector<bool>{false, false, false, true}));
        EXPECT_FALSE(ui.view.open);
    }
}

TEST(Release, EventsWithoutAPendingReleaseOrAPopup) {
    TestWorld w;
    game::Game& g = start_android(w);
    Interface ui(g);
    SimulatedAdvert& ad = *g.simulated_ad();
    ad.play_reward();  // after a timed advert: nothing pending
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
    EXPECT_EQ(ui.view.paints, 1) << "it only repaints";
    ad.play_closed();
    EXPECT_EQ(g.adverts.loads(), 2) << "a closed event with no pop-up only loads again";
    EXPECT_EQ(flags(g.state), std::vector<bool>(4, false));
}

TEST(Release, LoadFailuresReleaseAllFourOnlyWithCodeThree) {
    struct Case {
        int code;
        bool releases;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.code);
        TestWorld w;
        game::Game& g = start_android(w);
        Interface ui(g);
        ui.release.press_locked(samurai());
        g.simulated_ad()->fail_load(c.code);
        EXPECT_EQ(flags(g.state), std::vector<bool>(4, c.releases));
        EXPECT_EQ(ui.view.paints, c.releases ? 1 : 0);
        EXPECT_TRUE(ui.view.open) << "the pop-up stays open until Cancel or a closed video";
        EXPECT_EQ(g.adverts.loads(), 1) << "no new load until a video closes";
        // Nothing loaded: a show request finds nothing to show.
        ui.release._on_Release_Btn_OK_pressed();
        EXPECT_FALSE(g.simulated_ad()->playing());
    }
}

TEST(Release, TheVideoCountsRealTimeWhateverTheTimeScale) {
    TestWorld w;
    game::Game& g = start_android(w);
    g.tree.set_time_scale(16);
    let_load(w);
    g.adverts.show_ads();
    SimulatedAdvert& ad = *g.simulated_ad();
    EXPECT_TRUE(ad.visible);
    w.frames(frames_for(game::kAdVideoSeconds) - 2);
    EXPECT_FALSE(ad.close_shown());
    w.frames(3);
    EXPECT_TRUE(ad.close_shown());
}

// Which of `days` moments of each kind show an advert, in one run.
std::vector<int> shown_at(void (game::Moments::*moment)(), int days) {
    TestWorld w;
    game::Game& g = start_android(w);
    Interface ui(g);
    std::vector<int> out;
    for (int day = 0; day < days; ++day) {
        const int before = g.adverts.shows();
        (ui.moments.*moment)();
        if (g.adverts.shows() > before) out.push_back(day);
    }
    EXPECT_EQ(ui.moments.draws(), days);
    return out;
}

TEST(Moments, AdvertRollsRepeatFromRunToRunAtTheirChances) {
    const std::vector<int> at_1100 = shown_at(&game::Moments::advert_moment_1100, 300);
    EXPECT_EQ(at_1100, shown_at(&game::Moments::advert_moment_1100, 300)) << "never seeded from the clock";
    EXPECT_NEAR(static_cast<double>(at_1100.size()), 150.0, 35.0);
    const std::vector<int> after_reset = shown_at(&game::Moments::advert_moment_reset, 300);
    EXPECT_NEAR(static_cast<double>(after_reset.size()), 100.0, 30.0);
    EXPECT_NE(at_1100, after_reset);
}

TEST(Moments, TheReviewRollIsDrawnOnlyWhileNotReviewedOnEverySystem) {
    for (const char* os : {"Linux", "Android"}) {
        SCOPED_TRACE(os);
        TestWorld w;
        w.system().set_os_name(os);
        game::Game& g = start_quiet(w);
        game::Moments moments(g);
        int opened = 0;
        moments.open_review = [&] { ++opened; };
        for (int day = 0; day < 100; ++day) moments.review_moment();
        EXPECT_EQ(moments.draws(), 100);
        EXPECT_NEAR(opened, 20, 12);
        g.data.set_isReviewed(true);
        moments.review_moment();
        EXPECT_EQ(moments.draws(), 100) << "nothing drawn once reviewed";
    }
}

}  // namespace
}  // namespace sprout::testing

namespace sprout::testing {
namespace {

TEST(AdScript, TheDriverPlaysTheSimulatedServicesEventsAndTheDumpShowsThem) {
    TestWorld w;
    start_android(w);
    Interface ui(w.game());
    ui.release.press_locked(samurai());
    const ScriptRun run = run_script(w,
                                     "ad loaded\n"
                                     "dump -\n"
                                     "ad reward\n"
                                     "ad close\n"
                                     "ad fail 3\n"
                                     "dump -\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const game::Json& before = run.dumps[0];
    EXPECT_EQ(before["released"], game::Json::parse(R"({"samurai":false,"ogre":false,"devil_rabbit":false,"t_rex":false})"));
    EXPECT_EQ(before["ads"], game::Json::parse(R"({"loads":1,"shows":0})"));
    EXPECT_EQ(before["isSound"], true);
    EXPECT_EQ(before["isReviewed"], false);
    EXPECT_EQ(before["opened_urls"], game::Json::array());
    EXPECT_EQ(before["lang"], "en");
    const game::Json& after = run.dumps[1];
    EXPECT_EQ(after["released"], game::Json::parse(R"({"samurai":true,"ogre":true,"devil_rabbit":true,"t_rex":true})"));
    EXPECT_EQ(after["ads"]["loads"], 2);
}

TEST(AdScript, OffAndroidTheCommandIsAnError) {
    TestWorld w;
    start_quiet(w);
    EXPECT_THROW(run_script(w, "ad loaded\n"), app::ScriptError);
    TestWorld a;
    start_android(a);
    for (const char* bad : {"ad\n", "ad fail\n", "ad fail x\n", "ad dance\n", "ad watch\n", "ad close now\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(run_script(a, bad), app::ScriptError);
    }
}

}  // namespace
}  // namespace sprout::testing
