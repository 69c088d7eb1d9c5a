// Clouds: made by chance on the sky's timer, drifting right at their own
// speed, tinted by the time of day and gone once past the end of the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/GlobalUtils.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/clouds/Cloud.hpp"

namespace sprout::testing {
namespace {

using game::Cloud;

// Makes clouds in a quiet world and checks how they appear, drift, take their tint and go. They
// come from the sky's _spawn_random_cloud, called by hand or by the sky's own timer, and join at
// the end of the frame, so a test runs a frame before it looks. The live clouds are gathered
// afresh on each call; a pointer is good only while its cloud is in the world, which is why tests
// that outlast a cloud go by name. Speeds are units per game second and tints follow the HUD's
// cloud event.
std::vector<Cloud*> clouds(TestWorld& w) { return all_of<Cloud>(*w.game().world.clouds); }

std::set<std::string> cloud_names(TestWorld& w) {
    std::set<std::string> out;
    for (const Cloud* c : clouds(w)) out.insert(c->name());
    return out;
}

// Spawn attempts until at least `wanted` clouds have joined.
std::vector<Cloud*> make_clouds(TestWorld& w, std::size_t wanted) {
    // An attempt succeeds about once in four, so the loop needs some luck, and the limit of 400
    // keeps it from running for ever. It can return fewer than wanted, which callers have to
    // assert.
    for (int i = 0; i < 400 && clouds(w).size() < wanted; ++i) {
        w.game().world.sky->_spawn_random_cloud();
        w.frames(1);
    }
    return clouds(w);
}

double min_x(TestWorld& w) { return w.game().world.MinPos->position.x; }
double max_x(TestWorld& w) { return w.game().world.MaxPos->position.x; }

TEST(CloudSpawn, OneAttemptInFourMakesACloudOfEitherKind400UnitsRightOfMinPos) {
    TestWorld w;
    start_quiet(w);
    constexpr int kAttempts = 2400;
    // No frame runs between the attempts, so the clouds join together and none has drifted when
    // its position is checked.
    for (int i = 0; i < kAttempts; ++i) w.game().world.sky->_spawn_random_cloud();
    EXPECT_TRUE(clouds(w).empty()) << "they join at the end of the frame";
    w.frames(1);
    const auto made = clouds(w);
    // About 600 are expected. The standard deviation is sqrt(2400 * 0.25 * 0.75), about 21, so a
    // margin of 90 is more than four of them.
    EXPECT_NEAR(static_cast<double>(made.size()), kAttempts / 4.0, 90);
    std::map<std::string, int> kinds;
    int flipped = 0;
    std::set<std::string> names;
    double lowest = 1e9, highest = -1e9;
    for (const Cloud* c : made) {
        ++kinds[std::string(c->kind().name)];
        flipped += c->sprite()->flip_h ? 1 : 0;
        names.insert(c->name());
        EXPECT_TRUE(c->is(c->kind().name)) << "named from its prototype";
        EXPECT_EQ(c->position.x, min_x(w) + 400) << "not moved before it joined";
        EXPECT_EQ(c->position.y, std::floor(c->position.y));
        EXPECT_GE(c->position.y, 0);
        EXPECT_LE(c->position.y, game::GROUND_POS);
        lowest = std::min(lowest, c->position.y);
        highest = std::max(highest, c->position.y);
    }
    EXPECT_EQ(names.size(), made.size()) << "every cloud its own name";
    EXPECT_EQ(kinds.size(), 2u);
    const double half = static_cast<double>(made.size()) / 2.0;
    // With some 600 clouds an even split varies by about 12, so 60 leaves ample room for chance
    // and still catches a lopsided draw.
    EXPECT_NEAR(kinds["Cloud_1"], half, 60);
    EXPECT_NEAR(flipped, half, 60);
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, game::GROUND_POS - 10);
    for (game::Layer l : {game::Layer::Buildings_Behind, game::Layer::Creatures, game::Layer::Natures,
                          game::Layer::Buildings_Front, game::Layer::Specials_Front}) {
        EXPECT_EQ(w.layer(l).child_count(), 0u) << "clouds are no things";
    }
}

TEST(CloudDrift, EachCloudDriftsRightAtItsOwnSpeedWhichNeverChanges) {
    TestWorld w;
    start_quiet(w);
    const auto made = make_clouds(w, 4);
    ASSERT_GE(made.size(), 4u);
    std::set<double> speeds;
    std::vector<double> start_speed;
    for (const Cloud* c : made) {
        EXPECT_GE(c->speed, 8.0);
        EXPECT_LE(c->speed, 16.0);
        speeds.insert(c->speed);
        start_speed.push_back(c->speed);
    }
    EXPECT_EQ(speeds.size(), made.size()) << "each draws its own";
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        w.game().tree.set_time_scale(scale);
        for (int f = 0; f < 90; ++f) {
            std::vector<engine::Vec2> before;
            for (const Cloud* c : made) before.push_back(c->position);
            w.frames(1);
            for (std::size_t i = 0; i < made.size(); ++i) {
                // A step is speed * scale / kFps: a cloud of speed 12 at scale 4 moves 0.8 units a
                // frame. The scale multiplies the step, not the cloud's stored speed.
                EXPECT_NEAR(made[i]->position.x - before[i].x, start_speed[i] * scale / kFps, 1e-9);
                EXPECT_EQ(made[i]->position.y, before[i].y) << "never up or down";
                EXPECT_EQ(made[i]->speed, start_speed[i]);
            }
        }
    }
}

TEST(CloudDrift, CloudIsRemovedInTheStepThatTakesItToMaxPos) {
    TestWorld w;
    start_quiet(w);
    const auto made = make_clouds(w, 2);
    ASSERT_GE(made.size(), 2u);
    Cloud* soon = made[0];
    Cloud* later = made[1];
    // Copied now, because the clouds cannot be asked for their names once they have been removed.
    const std::string soon_name = soon->name(), later_name = later->name();
    // Half a step short of the end, so the next frame takes it past. The other stands one and a
    // half steps short: it is still half a step away after that frame and goes in the second.
    soon->position.x = max_x(w) - 0.5 * soon->speed / kFps;
    later->position.x = max_x(w) - 1.5 * later->speed / kFps;
    w.frames(1);
    const std::set<std::string> left = cloud_names(w);
    EXPECT_FALSE(left.count(soon_name));
    EXPECT_TRUE(left.count(later_name));
    w.frames(1);
    EXPECT_FALSE(cloud_names(w).count(later_name));
}

TEST(CloudTint, CloudCarriesTheTintOfItsStartUntilTheNextCloudEvent) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 0);
    const auto made = make_clouds(w, 1);
    ASSERT_FALSE(made.empty());
    Cloud* cloud = made[0];
    const double night = game::GlobalUtils::day_shade(0);
    EXPECT_EQ(cloud->sprite()->modulate, (engine::Color{night, night, night, 1.0}));
    EXPECT_LT(night, 1.0);

    // Moving the clock does not recolour anything by itself; the cloud takes its new shade when
    // its event is emitted, and at once, without a frame in between.
    w.game().data.set_datetime(720);
    w.game().world.hud->signal_change_things_modulate.emit();
    w.game().world.hud->signal_change_sky.emit();
    w.frames(1);
    EXPECT_EQ(cloud->sprite()->modulate, (engine::Color{night, night, night, 1.0})) << "other events leave clouds alone";
    w.game().world.hud->signal_change_cloud_modulate.emit();
    const double noon = game::GlobalUtils::day_shade(720);
    EXPECT_EQ(cloud->sprite()->modulate, (engine::Color{noon, noon, noon, 1.0}));
}

TEST(CloudTimer, AttemptsComeEverySixGameSecondsFromSixSecondsAfterStart) {
    TestWorld w;
    start_quiet(w);
    EXPECT_TRUE(clouds(w).empty()) << "a run starts without clouds";
    std::set<std::string> seen;
    std::vector<int> frames_with_new;
    for (int f = 1; f <= kFps * 150; ++f) {
        w.frames(1);
        bool fresh = false;
        // The |= runs the insert for each cloud, where a short-circuiting || would stop noting
        // names after the first new one and report the rest as new later.
        for (const Cloud* c : clouds(w)) fresh |= seen.insert(c->name()).second;
        if (fresh) frames_with_new.push_back(f);
    }
    ASSERT_FALSE(frames_with_new.empty());
    // 150 seconds hold 25 attempts, and at one chance in four they do not all succeed.
    EXPECT_LT(frames_with_new.size(), 25u);
    for (int f : frames_with_new) EXPECT_EQ(f % (6 * kFps), 0) << "frame " << f;
}

TEST(CloudTimer, ResetRemovesEveryCloudAtOnce) {
    TestWorld w;
    start_quiet(w);
    ASSERT_GE(make_clouds(w, 3).size(), 3u);
    w.game().utils.reset_game_data();
    w.frames(1);
    EXPECT_TRUE(clouds(w).empty());
}

}  // namespace
}  // namespace sprout::testing
