// The camera through the driver's touches and wheel: start, pan, pinch,
// clamp, shakes and the earthquake, and the three touch paths mended.

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Camera.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;
using game::CameraState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds a dump to the end of the script and gives the camera part of the last one, so the result
// shows the state after the whole script. Tests that need states in between call run_script and
// read the dumps themselves.
Json camera_after(TestWorld& world, const std::string& script) {
    const ScriptRun r = run_script(world, script + "\ndump -\n");
    return r.dumps.back()["camera"];
}

game::Camera& camera(TestWorld& w) { return w.game().camera(); }

// The strip the view stays on: the creatures' bounds, 10 inside.
constexpr double kStripLeft = -530.0;
// The strip is 2100 wide. A view of 1067 at zoom 1.8 covers 1920.6 of it, so at the widest zoom
// the camera's x can only lie between 430.3 and 609.7.
constexpr double kStripRight = 1570.0;

// The zoom is world units for each unit of screen, so a larger number shows more of the world and
// 1.8 is the far end, not the near one.
TEST(Camera, StartsCentredOnHalfTheScreenAtTheWidestZoom) {
    TestWorld world;
    world.start();
    const Json c = camera_after(world, "frames 1");
    EXPECT_DOUBLE_EQ(c["x"].get<double>(), 1067.0 / 2.0);
    EXPECT_DOUBLE_EQ(c["y"].get<double>(), 300.0);
    EXPECT_DOUBLE_EQ(c["zoom"].get<double>(), 1.8);
    EXPECT_EQ(c["state"], "none");
    EXPECT_THAT(c["events"], IsEmpty());
}

// The world follows the finger: one pan per drag, and never past the bounds.
TEST(Camera, AOneFingerDragPansOnceClamped) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world,
                                   "touch down 500 300\ntouch move 470 300\ndump -\ntouch move 300 200\ndump -\n"
                                   "touch up 300 200\ndump -\n");
    // The finger goes 30 to the left, so the camera goes 30 * 1.8 = 54 to the right, to 587.5,
    // still short of the bound at 609.7. The second move asks for 306 more and is stopped there.
    EXPECT_DOUBLE_EQ(r.dumps[0]["camera"]["x"].get<double>(), 533.5 + 30 * 1.8);
    // The bound at zoom 1.8: the view's right edge on the strip's.
    EXPECT_DOUBLE_EQ(r.dumps[1]["camera"]["x"].get<double>(), kStripRight - 1067.0 / 2 * 1.8);
    EXPECT_DOUBLE_EQ(r.dumps[1]["camera"]["y"].get<double>(), 300.0);        // none up or down at 1.8
    // The lifted finger has to leave the list of touches, or the next one would count as a second
    // finger.
    EXPECT_THAT(r.dumps[2]["camera"]["events"], IsEmpty());
}

// A phone's view is wider than 16:9: at 1.8 it would show past the strip's
// ends. No start, pan or pinch shows anything beyond the creatures' bounds
// (10 units inside them); a 16:9 view zooms out to 1.8 as before.
TEST(Camera, AViewWiderThanSixteenByNineShowsTheStripToBothEdges) {
    // Each of these widths times 1.8 is more than the strip's 2100: 1298 would already show 2336.
    // The zoom must therefore stay at or below 2100 / width, about 1.62 for 1298 and 1.05 for
    // 2000.
    for (const double width : {1298.0, 1400.0, 2000.0}) {
        TestWorld world;
        world.start();
        camera(world).fit_view(width);
        // The start position is set again after the fit, so that the first checks see a start made
        // for this width.
        camera(world)._set_start_pos();
        // Works out the visible part anew at each call, so it follows the camera through the
        // scripts.
        auto seen = [&] { return camera(world).view(width, 600.0).visible_world(); };
        EXPECT_GE(seen().x, -530.0 - 1e-6) << width;
        EXPECT_LE(seen().x + seen().w, 1570.0 + 1e-6) << width;
        // The scripts run one after another in the same world, each from where the last one left
        // the camera: a drag to either side, a drag after zooming in, then zooming all the way
        // back out.
        for (const char* script : {"touch down 300 300\ntouch move 900 300\ntouch move 1200 300\ntouch up 1200 300",
                                   "touch down 900 300\ntouch move 100 300\ntouch move 10 300\ntouch up 10 300",
                                   "wheel 8 600 300\ntouch down 900 300\ntouch move 100 300\ntouch up 100 300",
                                   "wheel -8 600 300"}) {
            run_script(world, script);
            EXPECT_GE(seen().x, -530.0 - 1e-6) << width << ": " << script;
            EXPECT_LE(seen().x + seen().w, 1570.0 + 1e-6) << width << ": " << script;
        }
    }
    TestWorld wide;
    wide.start();
    camera(wide).fit_view(1067.0);
    camera(wide)._set_start_pos();
    // 1067 * 1.8 is 1920.6, which fits on the strip, so the fit leaves the widest zoom alone.
    EXPECT_DOUBLE_EQ(camera(wide).zoom, 1.8);
}

TEST(Camera, AReleaseOverAControlStillEndsTheTouch) {
    TestWorld world;
    world.start();
    // The button's place is asked from the HUD, and the touch ends 10 inside its corner, so the
    // test does not depend on where the button lies.
    const engine::Rect water = world.game().world.hud->control("Button_Water")->screen_rect();
    const std::string on_water = std::to_string(water.x + 10) + " " + std::to_string(water.y + 10);
    // The finger lands on open ground, slides onto the button and is lifted there. The camera has
    // to hear of the release even though a control lies under it.
    Json c = camera_after(world, "touch down 500 300\ntouch move 400 300\ntouch move " + on_water + "\ntouch up " +
                                     on_water);
    EXPECT_THAT(c["events"], IsEmpty());
    // A later one-finger drag pans again instead of being taken for a pinch.
    const double before = c["x"].get<double>();
    c = camera_after(world, "touch down 600 300\ntouch move 610 300\ntouch up 610 300");
    // The finger goes 10 to the right, so the world follows and the camera moves 18 to the left. A
    // finger left over from before would have made this a pinch and changed the zoom instead.
    EXPECT_DOUBLE_EQ(c["x"].get<double>(), before - 10 * 1.8);
}

TEST(Camera, APinchMeasuresFromWhereItsSecondFingerLanded) {
    TestWorld world;
    world.start();
    // Six notches bring the zoom to about 1.32, which leaves room for steps both ways; at 1.8 a
    // step outward would be swallowed by the limit.
    run_script(world, "wheel 6 500 300");
    const double z0 = camera(world).zoom;
    const ScriptRun r = run_script(world,
                                   // opening from 100 to 130 apart shows less; 5 is within the dead zone
                                   "touch down 400 300 0\ntouch down 500 300 1\ntouch move 505 300 1\ndump -\n"
                                   "touch move 530 300 1\ntouch up 530 300 1\ntouch up 400 300 0\ndump -\n"
                                   // wider apart and closing: shows more, whatever the last pinch ended at
                                   "touch down 200 300 0\ntouch down 500 300 1\ntouch move 485 300 1\ndump -\n");
    EXPECT_DOUBLE_EQ(r.dumps[0]["camera"]["zoom"].get<double>(), z0);
    EXPECT_DOUBLE_EQ(r.dumps[1]["camera"]["zoom"].get<double>(), z0 * 0.95);
    // The second pinch begins 300 apart and closes to 285, a step outward of 1.05. Measured from
    // the 130 at which the first pinch ended, 285 would look like opening and zoom in.
    EXPECT_DOUBLE_EQ(r.dumps[2]["camera"]["zoom"].get<double>(), z0 * 0.95 * 1.05);
    // Both fingers are still down at the last dump, so both of their ids are listed.
    EXPECT_THAT(r.dumps[2]["camera"]["events"], ElementsAre(0, 1));
}

TEST(Camera, OneDragStepsTheZoomByOneStepHoweverFarTheFingersMove) {
    TestWorld world;
    world.start();
    // The fingers go from 20 to 500 apart in a single move, far beyond the dead zone, and still
    // give one step of 0.95.
    const Json c = camera_after(world, "touch down 500 300 0\ntouch down 520 300 1\ntouch move 1000 300 1");
    EXPECT_DOUBLE_EQ(c["zoom"].get<double>(), 1.8 * 0.95);
}

TEST(Camera, TheWheelStepsTheZoomWithinItsLimits) {
    struct Case {
        const char* script;
        double zoom;
    };
    // Positive notches zoom in by 0.95 each, so about 35 of them reach the lower limit of 0.3. A
    // hundred must stop there, and a hundred back must stop at 1.8. The last case also shows that
    // notches beyond a limit are not saved up.
    for (const Case& k : {Case{"wheel 1 500 300", 1.8 * 0.95}, Case{"wheel 2 500 300", 1.8 * 0.95 * 0.95},
                          Case{"wheel -1 500 300", 1.8}, Case{"wheel 100 500 300", 0.3},
                          Case{"wheel 100 500 300\nwheel -100 500 300", 1.8}}) {
        TestWorld world;
        world.start();
        // Repeated multiplying may round differently from the product written in the table, so a
        // tiny difference is allowed.
        EXPECT_NEAR(camera_after(world, k.script)["zoom"].get<double>(), k.zoom, 1e-12) << k.script;
    }
}

TEST(Camera, TheWheelOverTheMenuDoesNotZoom) {
    TestWorld world;
    world.start();
    const engine::Rect bar = world.game().world.hud->control("MenuBar")->screen_rect();
    // The cursor is 4 below the top of the bar. Over open ground three notches would have brought
    // the zoom to about 1.54.
    const Json c = camera_after(world, "wheel 3 20 " + std::to_string(bar.y + 4));
    EXPECT_DOUBLE_EQ(c["zoom"].get<double>(), 1.8);
}

// Up and down as far as its zoom reaches; sideways, at 16:9, the view's
// edge stops on the strip's edge, ground a touch places on.
TEST(Camera, ClampKeepsThePositionInsideTheBoundsOfItsZoom) {
    struct Case {
        double zoom, reach_y;
    };
    TestWorld world;
    world.start();
    game::Camera& cam = camera(world);
    for (const Case& k : {Case{1.8, 0}, Case{1.0, 160}, Case{0.3, 300}}) {
        for (const double sign : {-1.0, 1.0}) {
            cam.zoom = k.zoom;
            // Starts 5000 off in both directions at once, far past the bounds at each of the
            // zooms, so x and y are both clamped in one call.
            cam.position = {533.5 + sign * 5000, 300 + sign * 5000};
            cam._clamp_pos();
            // The view reaches half its width times the zoom from the camera. At zoom 1.0 the
            // camera may go right to 1570 - 533.5 = 1036.5, where this edge is exactly 1570.
            const double edge = cam.position.x + sign * 1067.0 / 2 * k.zoom;
            EXPECT_NEAR(edge, sign < 0 ? kStripLeft : kStripRight, 1e-9) << k.zoom;
            EXPECT_NEAR(cam.position.y, 300 + sign * k.reach_y, 1e-9) << k.zoom;
        }
    }
}

// The wheel zooms about the point under the cursor: that world point stays
// under it wherever the clamp leaves room.
TEST(Camera, TheWheelKeepsTheWorldPointUnderTheCursor) {
    struct Case {
        double x, y, notches;
    };
    // To hold the point, the camera moves by the cursor's distance from the middle times the
    // change in zoom. Five notches take 1.8 to about 1.39; at x 200, 333.5 left of the middle,
    // that is about 136 to the left. The cases are chosen so that the clamp does not cut this
    // short.
    for (const Case& k : {Case{200, 300, 5}, Case{900, 450, 5}, Case{533, 100, 3}, Case{700, 250, 12}}) {
        SCOPED_TRACE(std::to_string(k.x) + " " + std::to_string(k.y));
        TestWorld world;
        world.start();
        game::Camera& cam = camera(world);
        const engine::Vec2 before = cam.screen_to_world({k.x, k.y});
        run_script(world, "wheel " + std::to_string(static_cast<int>(k.notches)) + " " + std::to_string(k.x) + " " +
                              std::to_string(k.y));
        // Without a real change of zoom the checks below would hold even if the wheel did nothing.
        EXPECT_LT(cam.zoom, 1.8);
        const engine::Vec2 after = cam.screen_to_world({k.x, k.y});
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
}

// From 4:3 to 21:9 (2560 x 1080) and at every zoom, wherever the player
// pans, both edges of the view lie on the strip, and a touch at either edge
// places a human there.
TEST(Camera, AtEveryAspectAndZoomBothEdgesShowGroundATouchPlacesOn) {
    for (const double width : {800.0, 1067.0, 1280.0, 600.0 * 2560 / 1080}) {
        for (const int notches : {0, 4, 12, 40}) {
            for (const double pan : {-3000.0, 3000.0}) {
                SCOPED_TRACE(std::to_string(width) + " zoomed " + std::to_string(notches) + " panned " +
                             std::to_string(pan));
                TestWorld world;
                // The width is set before the world starts, so the camera is fitted to it from the
                // beginning.
                world.system().set_view_width(width);
                start_quiet(world);
                game::Camera& cam = camera(world);
                // The wheel turns at the middle of the view, which zooms without moving sideways;
                // the drag then goes far enough to reach the end of the strip at any of the zooms.
                // A negative pan pulls the world left and shows the right end.
                run_script(world, "wheel " + std::to_string(notches) + " " + std::to_string(width / 2) +
                                      " 300\ntouch down 500 300\ntouch move " + std::to_string(500 + pan / 2) +
                                      " 300\ntouch move " + std::to_string(500 + pan) +
                                      " 300\ntouch up 0 300\n");
                const double left = cam.screen_to_world({0, 300}).x, right = cam.screen_to_world({width, 300}).x;
                EXPECT_GE(left, kStripLeft - 1e-9);
                EXPECT_LE(right, kStripRight + 1e-9);
                EXPECT_LE(cam.zoom, 1.8);
                // With a human chosen in the menu, a touch places one instead of only moving the
                // view.
                world.game().state.active_menu = "Creature_Human_1";
                // One unit inside each edge of the screen, the outermost ground a player can
                // touch.
                for (const double x : {1.0, width - 1.0}) {
                    run_script(world, "touch down " + std::to_string(x) + " 400\ntouch up " + std::to_string(x) +
                                          " 400\nframes 2\n");
                }
                // Each touch must have placed its human; had one edge lain beyond the ground that
                // takes them, fewer would be counted.
                EXPECT_EQ(world.game().utils.get_number_of_thing("Creature_Human"), 2);
            }
        }
    }
}

TEST(Camera, ZoomingOutPullsThePositionBackInsideAtOnce) {
    TestWorld world;
    world.start();
    run_script(world, "wheel 100 500 300\ntouch down 500 300\ntouch move 100 300\ntouch move -300 300\n"
                      "touch up -300 300");
    // At zoom 0.3 each of the two moves of 400 shifts the camera by 120. This makes sure it stands
    // well beyond 609.7, the bound at 1.8, so that zooming out has something to pull back.
    ASSERT_GT(camera(world).position.x, 533.5 + 120);
    const Json c = camera_after(world, "wheel -100 500 300");
    EXPECT_DOUBLE_EQ(c["x"].get<double>(), kStripRight - 1067.0 / 2 * 1.8);
}

TEST(Camera, AShakeMovesTheOffsetEveryFrameWithinItsAmountAndEnds) {
    TestWorld world;
    world.start();
    camera(world).start_shake(CameraState::shake, 1.0);
    engine::Vec2 last{};
    int moves = 0;
    // One second is 60 frames, so the shake must still be on through the 59th and end with the
    // next one.
    for (int i = 0; i < 59; ++i) {
        world.frames(1);
        const engine::Vec2 o = camera(world).offset;
        EXPECT_LE(std::fabs(o.x), 3.0);
        EXPECT_LE(std::fabs(o.y), 3.0);
        moves += o == last ? 0 : 1;
        last = o;
    }
    // Nearly each frame must draw a new offset; the slack allows for a few draws that happen to
    // repeat.
    EXPECT_GT(moves, 50);
    world.frames(1);
    EXPECT_EQ(camera(world).state, CameraState::none);
    last = camera(world).offset;
    world.frames(1);
    EXPECT_EQ(camera(world).offset, last) << "the offset keeps its last value";
}

TEST(Camera, TheEarthquakeButtonShakesHarderForFourSecondsAndAgainFromAPress) {
    TestWorld world;
    start_quiet(world);
    // The second press comes about 2 seconds into the quake. The dump 3.9 seconds after it is some
    // 5.9 after the first press, so the state can only still be on if the press began the four
    // seconds anew. At 4.1 it is over.
    const ScriptRun r = run_script(world,
                                   "press Button_Earthquake\nframes 1\ndump -\nseconds 2\npress Button_Earthquake\n"
                                   "seconds 3.9\ndump -\nseconds 0.2\ndump -\n");
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["camera"]["state"], "shake_earthquake");
    EXPECT_EQ(r.dumps[0]["desc"], "DESC_EARTHQUAKE");
    EXPECT_THAT(r.dumps[0]["sounds"], ElementsAre("click_earthquake"));
    // The earthquake may throw the offset up to 5.4 either way, 1.8 times the 3.0 of a plain
    // shake.
    for (const Json& o : r.dumps[0]["camera"]["offset"]) EXPECT_LE(std::fabs(o.get<double>()), 1.8 * 3.0);
    EXPECT_EQ(r.dumps[1]["camera"]["state"], "shake_earthquake");
    EXPECT_EQ(r.dumps[2]["camera"]["state"], "none");
}

TEST(Camera, ABombDuringAnEarthquakeEndsItASecondLater) {
    TestWorld world;
    start_quiet(world);
    run_script(world, "press Button_Earthquake\nframes 10");
    // There is one shake at a time and the newest wins, even over a stronger one: about 230 frames
    // of the earthquake are left here, yet all shaking ends 60 frames later.
    camera(world).start_shake(CameraState::shake, 1.0);
    world.frames(59);
    EXPECT_EQ(camera(world).state, CameraState::shake);
    world.frames(1);
    EXPECT_EQ(camera(world).state, CameraState::none);
}

// Buildings still standing after an earthquake among `count` houses.
int standing_after_quake(int time_scale, int count) {
    TestWorld world;
    start_quiet(world);
    for (int i = 0; i < count; ++i) {
        // Barricades and houses take turns, so both building layers hold half of them. Sixty at 30
        // apart reach from -500 to 1270, all on the strip.
        world.spawn(i % 2 ? "Building_House_1" : "Building_Barricade_1", -500.0 + 30.0 * i, game::GROUND_POS);
    }
    world.frames(1);
    world.game().tree.set_time_scale(time_scale);
    run_script(world, "press Button_Earthquake");
    while (camera(world).state != CameraState::none) world.frames(1);
    int standing = 0;
    for (game::Layer l : {game::Layer::Buildings_Front, game::Layer::Buildings_Behind}) {
        // A building still playing Death counts as fallen, and one that has finished it is no
        // longer in the layer, so neither adds to the number.
        for (const game::Thing* t : world.things_of(l)) standing += t->clip() == "Death" ? 0 : 1;
    }
    return standing;
}

TEST(Camera, AnEarthquakeCrumblesBuildingsInFrontAndBehindFewerAtAFasterTimeScale) {
    const int at_1 = standing_after_quake(1, 60);
    // At scale 16 the four seconds pass in 240 / 16 = 15 frames, and since the roll is made once a
    // frame, each building faces 15 rolls instead of 240.
    const int at_16 = standing_after_quake(16, 60);
    // 1 in 321 a frame: about 28 of 60 stand after 240 frames, about 57 after 15.
    EXPECT_GT(at_1, 10);
    // The number standing strays by about 4 around 28, so 10 and 45 are both more than four such
    // steps away.
    EXPECT_LT(at_1, 45);
    EXPECT_GT(at_16, at_1 + 10);
}

}  // namespace
}  // namespace sprout::testing
