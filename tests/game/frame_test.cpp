// Game::frame, as every front end calls it: fixed steps owed by real time,
// queued input first, and the app's own events.

#include <gtest/gtest.h>

#include "TestWorld.hpp"

namespace sprout::testing {
namespace {

// Checks how a front end's real time turns into game steps of 1/60 second, and how queued app
// events reach their signals. Time short of a step is carried over to the next frame, while a long
// frame is cut off at five steps.
TEST(GameFrame, StepsAsManyFixedStepsAsTheRealTimeOwesAtMostFive) {
    struct Case {
        std::vector<double> frames;
        std::int64_t ticks;
    };
    // A full second owes 60 steps but runs 5, and the rest is dropped: a further 1/60 brings the
    // total to 6, not 10.
    for (const Case& c : {Case{{1.0 / 120, 1.0 / 120}, 1}, Case{{1.0 / 60}, 1}, Case{{1.0 / 30}, 2},
                          Case{{1.0}, 5}, Case{{1.0, 1.0 / 60}, 6}, Case{{1.0 / 240}, 0}}) {
        TestWorld world;
        world.start();
        const std::int64_t before = world.game().tree.game_ticks();
        for (double dt : c.frames) world.game().frame(dt);
        EXPECT_EQ(world.game().tree.game_ticks() - before, c.ticks) << c.frames.size() << " frames";
    }
}

TEST(GameFrame, TheAppsEventsReachTheirSignalsAndClosingComesOnce) {
    TestWorld world;
    world.start();
    game::Game& g = world.game();
    int background = 0, closing = 0;
    g.signal_app_background.connect({}, [&] { ++background; });
    g.signal_closing.connect({}, [&] { ++closing; });
    engine::InputEvent e;
    e.type = engine::InputType::App;
    e.app = engine::AppEvent::background;
    g.input_queue.push(e);
    e.app = engine::AppEvent::quit;
    g.input_queue.push(e);
    // The second quit in the same queue must not send the closing signal again.
    g.input_queue.push(e);
    EXPECT_EQ(background, 0) << "queued events wait for the frame";
    world.frames(1);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(closing, 1);
    EXPECT_TRUE(g.closing());
}

}  // namespace
}  // namespace sprout::testing
