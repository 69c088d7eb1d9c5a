// The tool menu and placement, through the driver's presses and touches.

#include <algorithm>
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the script with one more dump at its end and returns that last dump. Dumps inside the
// script are allowed and dropped, but they still matter: the list of sounds starts afresh after
// each one. The world keeps its state, so a second call goes on where the first stopped.
Json dump_after(TestWorld& world, const std::string& script) {
    const ScriptRun r = run_script(world, script + "\ndump -\n");
    return r.dumps.back();
}

// Matches part anywhere in the name, so "Creature_Human" also counts a Creature_Human_1. Each
// comparison adds 0 or 1.
std::size_t count_in(const Json& d, const char* layer, const std::string& part) {
    std::size_t n = 0;
    for (const Json& t : d["layers"][layer]) n += t["name"].get<std::string>().find(part) != std::string::npos;
    return n;
}

// Sums the sizes of all the layers in the dump, whatever they are called, so a thing placed in an
// unexpected layer is counted too.
std::size_t all_things(const Json& d) {
    std::size_t n = 0;
    for (const auto& layer : d["layers"].items()) n += layer.value().size();
    return n;
}

TEST(ToolMenu, StartsWithNothingSelectedNoTextAndNoHighlight) {
    TestWorld world;
    world.start();
    const Json d = dump_after(world, "frames 1");
    EXPECT_TRUE(d["active_menu"].is_null());
    EXPECT_TRUE(d["desc"].is_null());
    EXPECT_TRUE(d["highlight"].is_null());
    EXPECT_EQ(d["menu_scroll"], 0.0);
    // Other start-up lines may be on the log; a picture that could not be found may not.
    for (const Json& line : d["error_log"]) {
        EXPECT_EQ(line.get<std::string>().find("Missing image"), std::string::npos) << line;
    }
}

TEST(ToolMenu, ATouchOnTheWorldWithNoToolPlacesNothing) {
    TestWorld world;
    start_quiet(world);
    const Json d = dump_after(world, "touch down 300 200\ntouch up 300 200\nframes 1");
    // Zero over all layers needs both an ignored touch and the empty world that start_quiet
    // leaves.
    EXPECT_EQ(all_things(d), 0u);
}

// One world serves the whole loop, so from the second tool on each press also has to replace the
// highlight and text of the tool before. Two neighbouring rows must not share a button, or the
// second press would clear the selection instead.
TEST(ToolMenu, EveryToolButtonSelectsItsToolWithHighlightTextAndClick) {
    TestWorld world;
    world.start();
    for (const game::ToolRow& tool : game::kTools) {
        const Json d = dump_after(world, "press " + std::string(tool.button));
        EXPECT_EQ(d["active_menu"], tool.value);
        EXPECT_EQ(d["highlight"], tool.button);
        EXPECT_EQ(d["desc"], tool.desc);
        // Exactly one click per press: the dump at the end of the previous round has already
        // emptied the list.
        EXPECT_THAT(d["sounds"], ElementsAre("click")) << tool.button;
        // The dump gives the text's key, while the label holds the words shown, so the two must
        // differ.
        EXPECT_NE(world.game().world.hud->desc_label().text, tool.desc) << "shown translated";
    }
}

TEST(ToolMenu, PressingTheSelectedButtonAgainClearsItAndLeavesTheText) {
    TestWorld world;
    world.start();
    const Json d = dump_after(world, "press Button_Human\npress Button_Human");
    EXPECT_TRUE(d["active_menu"].is_null());
    EXPECT_TRUE(d["highlight"].is_null());
    // Clearing the selection does not touch the text, which stays until its own countdown ends.
    EXPECT_EQ(d["desc"], "DESC_HUMAN");
}

TEST(ToolMenu, AnotherToolMovesTheHighlightAndRestartsTheTwoSeconds) {
    TestWorld world;
    world.start();
    // At the first dump 3.4 seconds have passed since the water press but only 1.9 since the soil
    // press, so a countdown that was not restarted would already have cleared the text. Another
    // 0.2 makes 2.1 and ends it.
    const ScriptRun r = run_script(world,
                                   "press Button_Water\nseconds 1.5\npress Button_Soil\nseconds 1.9\ndump -\n"
                                   "seconds 0.2\ndump -\n");
    EXPECT_EQ(r.dumps[0]["highlight"], "Button_Soil");
    EXPECT_EQ(r.dumps[0]["desc"], "DESC_SOIL");
    EXPECT_TRUE(r.dumps[1]["desc"].is_null());
    EXPECT_EQ(r.dumps[1]["active_menu"], "Special_Soil") << "the selection outlives its text";
}

TEST(ToolMenu, WithAUfoInTheWorldTheUfoButtonDoesNothingAtAll) {
    TestWorld world;
    start_quiet(world);
    // The 2.5 seconds let the human's text run out, and the dump after them drops its click, so
    // the null text and the empty sounds speak for the UFO press alone. The UFO is still there: at
    // a step that grows by 0.05 a frame it needs some 294 frames to cross, and about 150 have
    // passed.
    const Json d = dump_after(world,
                              "spawn Special_UFO\nframes 1\npress Button_Human\nseconds 2.5\ndump -\npress Button_UFO");
    EXPECT_EQ(d["active_menu"], "Creature_Human_1");
    EXPECT_EQ(d["highlight"], "Button_Human");
    EXPECT_TRUE(d["desc"].is_null());
    EXPECT_THAT(d["sounds"], IsEmpty());
}

TEST(ToolMenu, TheUfoButtonSendsOneUfoAndClearsTheSelection) {
    TestWorld world;
    start_quiet(world);
    // The second UFO press comes while the first UFO is in the world, so there is still one UFO
    // and one sound. The dump in the middle takes the human button's click off the list.
    const Json d = dump_after(world, "press Button_Human\ndump -\npress Button_UFO\nframes 1\npress Button_UFO\nframes 1");
    EXPECT_TRUE(d["active_menu"].is_null());
    EXPECT_TRUE(d["highlight"].is_null());
    EXPECT_EQ(d["desc"], "DESC_UFO");
    EXPECT_THAT(d["sounds"], ElementsAre("click_ufo"));
    EXPECT_EQ(count_in(d, "Specials_Front", "Special_UFO"), 1u);
}

TEST(ToolMenu, FourTimeScalePressesComeBackToOneAndEachClearsTheTool) {
    TestWorld world;
    world.start();
    const ScriptRun r = run_script(world,
                                   "press Button_Bomb\npress Button_TimeScale\ndump -\npress Button_TimeScale\ndump -\n"
                                   "press Button_TimeScale\ndump -\npress Button_Bomb\npress Button_TimeScale\ndump -\n"
                                   "seconds 3\ndump -\n");
    // The scale starts at 1, so four presses give 2, 4, 16 and 1 again, and the text key ends in
    // the same number.
    const int scales[] = {2, 4, 16, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.dumps[i]["time_scale"], scales[i]);
        EXPECT_EQ(r.dumps[i]["desc"], "DESC_TIME_SCALE_" + std::to_string(scales[i]));
        // This and the highlight check tell most in the first and last rounds, where the bomb was
        // selected just before the press.
        EXPECT_TRUE(r.dumps[i]["active_menu"].is_null());
        EXPECT_TRUE(r.dumps[i]["highlight"].is_null());
    }
    // The bomb's countdown was restarted before the last press; it ends and
    // takes the time-scale text with it, but the press itself starts none.
    EXPECT_TRUE(r.dumps[4]["desc"].is_null());
}

TEST(ToolMenu, TheTimeScaleTextStaysWithoutACountdown) {
    TestWorld world;
    world.start();
    // No tool is pressed first, so there is no older countdown that could take the text away as in
    // the test above.
    const Json d = dump_after(world, "press Button_TimeScale\nseconds 5");
    EXPECT_EQ(d["desc"], "DESC_TIME_SCALE_2");
}

TEST(ToolMenu, TheTKeyPressesTheTimeScaleButton) {
    TestWorld world;
    world.start();
    engine::InputEvent key;
    key.type = engine::InputType::Key;
    key.key = engine::Key::t;
    // The key goes into the queue and not straight to the game, so it has no effect until the next
    // frame reads it.
    world.game().input_queue.push(key);
    world.frames(1);
    EXPECT_EQ(world.game().tree.time_scale(), 2);
    EXPECT_EQ(world.game().world.hud->desc_key(), "DESC_TIME_SCALE_2");
}

// A click shorter than a frame used to scroll nothing, and holding crossed
// the whole row in a tenth of a second.
TEST(ToolMenu, APressScrollsOneButtonAtOnceAndHoldingGoesOnAfterADelay) {
    TestWorld world;
    world.start();
    // The range is how far the row can scroll. The sums below hold while two steps and the held
    // movement fit inside it; beyond that the row would stop at its end.
    const double range = world.game().world.hud->menu_list().max_scroll();
    ASSERT_GT(range, 200.0) << "the sixteen buttons do not all fit a 16:9 view";
    const double step = game::kMenuScrollStep;
    // Each dump goes on from the one before. The click makes one step and the hold's press a
    // second, and 18 frames of holding add nothing yet. Left is then pressed with right still
    // down: one step back, then no movement. With left let go, right alone runs on to the end of
    // the row, and the last hold brings it back to the start.
    const ScriptRun r = run_script(world,
                                   "press Button_Right\ndump -\n"
                                   "hold Button_Right\nframes 18\ndump -\nframes 12\ndump -\n"
                                   "hold Button_Left\nframes 30\ndump -\n"
                                   "release Button_Left\nframes 600\ndump -\n"
                                   "release Button_Right\nhold Button_Left\nframes 600\nrelease Button_Left\n"
                                   "frames 1\ndump -\n");
    EXPECT_DOUBLE_EQ(r.dumps[0]["menu_scroll"].get<double>(), step) << "a click is one button";
    EXPECT_THAT(r.dumps[0]["sounds"], ElementsAre("click"));
    EXPECT_DOUBLE_EQ(r.dumps[1]["menu_scroll"].get<double>(), 2 * step) << "held, it waits first";
    // The 18 and 12 frames make 30, half a second at 60 frames a second. Only the part of it past
    // the delay moves the row.
    const double moved = game::kMenuScrollSpeed * (30.0 / 60.0 - game::kMenuHoldDelay);
    EXPECT_NEAR(r.dumps[2]["menu_scroll"].get<double>(), 2 * step + moved, 1e-6);
    EXPECT_NEAR(r.dumps[3]["menu_scroll"].get<double>(), step + moved, 1e-6)
        << "the left press steps back once; both held cancel";
    // 600 frames are ten seconds, long enough to reach the end, where the row stops exactly at its
    // range and does not run over.
    EXPECT_DOUBLE_EQ(r.dumps[4]["menu_scroll"].get<double>(), range);
    EXPECT_DOUBLE_EQ(r.dumps[5]["menu_scroll"].get<double>(), 0.0);
}

TEST(ToolMenu, TheWheelOverTheRowScrollsItAndDoesNotZoom) {
    TestWorld world;
    world.start();
    const engine::Rect human = world.game().world.hud->control("Button_Human")->screen_rect();
    // A point 10 units inside the button's corner, which is sure to be on the row.
    const std::string at = std::to_string(human.x + 10) + " " + std::to_string(human.y + 10);
    const Json down = dump_after(world, "wheel -2 " + at);
    // Turning down two notches moves the row on by two buttons; the single notch up further below
    // takes one back and leaves one step.
    EXPECT_DOUBLE_EQ(down["menu_scroll"].get<double>(), 2 * game::kMenuScrollStep);
    EXPECT_DOUBLE_EQ(down["camera"]["zoom"].get<double>(), 1.8);
    EXPECT_TRUE(down["active_menu"].is_null());
    // The same point serves again although the button has moved away from it, because the wheel
    // needs the row under it and not this button.
    const Json up = dump_after(world, "wheel 1 " + at);
    EXPECT_DOUBLE_EQ(up["menu_scroll"].get<double>(), game::kMenuScrollStep);
    EXPECT_DOUBLE_EQ(up["camera"]["zoom"].get<double>(), 1.8);
}

// As every phone list: a drag that starts on the row moves the row with the
// finger and selects nothing; a finger that barely moved still presses.
TEST(ToolMenu, ADragThatStartsOnTheRowScrollsItNotTheWorld) {
    TestWorld world;
    world.start();
    const engine::Rect human = world.game().world.hud->control("Button_Human")->screen_rect();
    const double x = human.x + human.w / 2, y = human.y + human.h / 2;
    auto at = [](double px, double py) { return std::to_string(px) + " " + std::to_string(py); };
    const double camera_x = world.game().camera().position.x;
    // The finger moves 5 units first and then on to 100. The scroll comes out as the full 100 from
    // where the finger went down, so the short first move is not lost.
    const Json dragged = dump_after(world, "touch down " + at(x, y) + "\ntouch move " + at(x - 5, y) +
                                               "\ntouch move " + at(x - 100, y) + "\ntouch up " + at(x - 100, y));
    EXPECT_DOUBLE_EQ(dragged["menu_scroll"].get<double>(), 100.0);
    EXPECT_TRUE(dragged["active_menu"].is_null()) << "a drag presses nothing";
    EXPECT_DOUBLE_EQ(dragged["camera"]["x"].get<double>(), camera_x) << "nor pans the world";

    // The row has moved by 100, so the button's place must be read again; the old point would now
    // meet whatever stands there instead.
    const engine::Rect moved = world.game().world.hud->control("Button_Human")->screen_rect();
    const double mx = moved.x + moved.w / 2;
    const Json tapped =
        dump_after(world, "touch down " + at(mx, y) + "\ntouch move " + at(mx + 4, y) + "\ntouch up " + at(mx + 4, y));
    // Four units are still a tap: the button is pressed and the row stays where the drag left it.
    EXPECT_DOUBLE_EQ(tapped["menu_scroll"].get<double>(), 100.0);
    EXPECT_EQ(tapped["active_menu"], "Creature_Human_1");
}

// A press on the world places the armed tool, so a mouse shows its icon
// beside the pointer; a touch screen, which never hovers, never does.
TEST(ToolMenu, TheArmedToolsIconFollowsAMousePointer) {
    TestWorld world;
    world.start();
    game::HUD& hud = *world.game().world.hud;
    // The child is looked up by name and comes back as a general node, so the cast gives null for
    // a missing child as well as for one of another type.
    const auto* cursor = dynamic_cast<const game::ToolCursor*>(hud.find_child_named("ToolCursor"));
    ASSERT_NE(cursor, nullptr);
    // The tap places a bomb and leaves the tool armed, so the hidden icon is due to the missing
    // mouse and not to a cleared selection.
    run_script(world, "press Button_Bomb\ntouch down 400 300\ntouch up 400 300\nframes 1\n");
    EXPECT_FALSE(cursor->visible) << "touches alone: no pointer to follow";

    engine::InputEvent hover;
    hover.type = engine::InputType::Hover;
    hover.position = {420, 310};
    // The hover goes straight to the game, not through the queue; the frame after it lets the icon
    // follow.
    world.game().input(hover);
    world.frames(1);
    EXPECT_TRUE(cursor->visible);
    EXPECT_EQ(cursor->position, (engine::Vec2{420, 310}));
    EXPECT_EQ(cursor->image.sprite, world.game().textures.get("menu_bomb").sprite);

    // The bomb is still armed from the first press, so this second one clears it. The mouse
    // position is still known, and the icon goes all the same.
    run_script(world, "press Button_Bomb\nframes 1\n");
    EXPECT_FALSE(cursor->visible) << "put away, no icon";
}

TEST(ToolMenu, PressingAButtonOutOfViewScrollsItIntoViewFirst) {
    TestWorld world;
    world.start();
    const Json d = dump_after(world, "press Button_ZombieVirus");
    // This button lies past the row's right end at the start, as the next test asserts, so the
    // driver cannot press it without scrolling.
    EXPECT_GT(d["menu_scroll"].get<double>(), 0.0);
    EXPECT_EQ(d["active_menu"], "Special_ZombieVirus");
}

TEST(ToolMenu, AButtonScrolledOutOfTheRowTakesNoTouch) {
    TestWorld world;
    start_quiet(world);
    game::HUD& hud = *world.game().world.hud;
    const engine::Rect list = hud.menu_list().screen_rect();
    // A button outside the visible part of the row still reports the place it would have there,
    // and the touch below is aimed at that place.
    const engine::Rect last = hud.control("Button_ZombieVirus")->screen_rect();
    ASSERT_GT(last.x, list.right()) << "out of view at the start";
    // Under the row's right end, beside the row: the right scroll button takes it, not the hidden button.
    const std::string at = std::to_string(last.x + 5) + " " + std::to_string(last.y + 5);
    const Json d = dump_after(world, "touch down " + at + "\ntouch up " + at);
    EXPECT_TRUE(d["active_menu"].is_null());
}

// --- placement

struct PlacementCase {
    const char* button;
    const char* layer;
    const char* kind;
    // How many things in the layer have kind in their name after one press on the world.
    std::size_t count;
};

// Carries nothing but the parameter; each case builds its own world. The cases run under the name
// Tools/Placement, apart from the plain Placement tests further down, which do not use this class.
class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ATouchPressPlacesTheToolsTableCount) {
    const PlacementCase& c = GetParam();
    TestWorld world;
    start_quiet(world);
    // The finger is still down at the first dump and has moved 50 units and lifted by the second.
    // Equal counts in both mean that the touch going down is what places.
    const ScriptRun r = run_script(world, std::string("press ") + c.button +
                                              "\ntouch down 400 150\nframes 1\ndump -\n"
                                              "touch move 450 150\ntouch up 450 150\nframes 1\ndump -\n");
    EXPECT_EQ(count_in(r.dumps[0], c.layer, c.kind), c.count);
    EXPECT_EQ(count_in(r.dumps[1], c.layer, c.kind), c.count) << "drags and releases place nothing";
}

// The counts are written out here and not read from the tool table, so a change to a tool's count
// must be made in both places.
INSTANTIATE_TEST_SUITE_P(Tools, Placement,
                         ::testing::Values(PlacementCase{"Button_Water", "Specials_Front", "Special_Water", 7},
                                           PlacementCase{"Button_Soil", "Specials_Front", "Special_Soil", 5},
                                           PlacementCase{"Button_Brick", "Specials_Front", "Special_Brick", 5},
                                           PlacementCase{"Button_SpeedUp", "Specials_Front", "Special_SpeedUp", 4},
                                           PlacementCase{"Button_ZombieVirus", "Specials_Front",
                                                         "Special_ZombieVirus", 4},
                                           PlacementCase{"Button_Bomb", "Specials_Front", "Special_Bomb", 1},
                                           PlacementCase{"Button_Human", "Creatures", "Creature_Human_1", 1},
                                           PlacementCase{"Button_TRex", "Creatures", "Creature_TRex", 1}));

TEST(Placement, ACreatureTouchedHighInTheSkyStartsOnTheGroundUnderTheTouch) {
    TestWorld world;
    start_quiet(world);
    // The wheel and the drag come first, with no tool selected, so that the camera is zoomed and
    // moved when the ogre is placed. A conversion that ignored either would give the wrong x.
    const Json d = dump_after(world, "wheel 4 500 300\ntouch down 500 300\ntouch move 470 280\ntouch up 470 280\n"
                                     "press Button_Ogre\ntouch down 300 40\ntouch up 300 40\nframes 1");
    const game::Camera& cam = world.game().camera();
    // The zoom is world units per screen unit, measured from the middle of a view 1067 wide. With
    // zoom 1.8 and the camera at 0, screen x 300 would be -233.5 * 1.8 = -420.3.
    const double x = (300 - 1067.0 / 2) * cam.zoom + cam.position.x + cam.offset.x;
    // A single creature also shows that the drag before the ogre was chosen placed nothing.
    ASSERT_EQ(d["layers"]["Creatures"].size(), 1u);
    EXPECT_DOUBLE_EQ(d["layers"]["Creatures"][0]["x"].get<double>(), x);
    // The touch's height of 40 is dropped, and the ground's height takes its place.
    EXPECT_DOUBLE_EQ(d["layers"]["Creatures"][0]["y"].get<double>(), game::GROUND_POS);
}

TEST(Placement, TheBombFallsExactlyAtTheWorldPointUnderTheTouchEvenMidShake) {
    TestWorld world;
    start_quiet(world);
    run_script(world, "press Button_Earthquake\nframes 2\npress Button_Bomb");
    const game::Camera& cam = world.game().camera();
    // Without an offset at this moment the test would say nothing about a shaking camera.
    ASSERT_NE(cam.offset, (engine::Vec2{}));
    // The camera is held by reference and goes on shaking, so the expected point is worked out
    // now, before the frame that follows the touch can change the offset.
    const engine::Vec2 expect = cam.screen_to_world({640, 120});
    const Json d = dump_after(world, "touch down 640 120\nframes 1");
    ASSERT_EQ(count_in(d, "Specials_Front", "Special_Bomb"), 1u);
    const Json& bomb = d["layers"]["Specials_Front"][0];
    EXPECT_DOUBLE_EQ(world.things().touch_pos.x, expect.x);
    EXPECT_DOUBLE_EQ(world.things().touch_pos.y, expect.y);
    EXPECT_NEAR(bomb["x"].get<double>(), expect.x, 1e-9);
}

TEST(Placement, EachFingersPressCountsAndTouchesOnButtonsPlaceNothing) {
    TestWorld world;
    start_quiet(world);
    // The last number on a touch is the finger. Both fingers stay down, and each places a human.
    // The water button is pressed twice, which selects and clears it, and neither press may drop
    // water behind the button.
    const Json d = dump_after(world, "press Button_Human\ntouch down 200 200 0\ntouch down 700 200 1\n"
                                     "press Button_Water\npress Button_Water\nframes 1");
    EXPECT_EQ(count_in(d, "Creatures", "Creature_Human"), 2u);
    EXPECT_EQ(count_in(d, "Specials_Front", "Special_Water"), 0u);
}

// --- layout

class Layout : public ::testing::TestWithParam<double> {};

TEST_P(Layout, ButtonsAreFingerSizedInsideTheViewAndApart) {
    TestWorld world;
    // The width is set before the start, so the first layout is already made for it.
    world.system().set_view_width(GetParam());
    world.start();
    const Json d = dump_after(world, "frames 1");
    std::vector<engine::Rect> buttons;
    for (const Json& c : d["controls"]) {
        const std::string name = c["name"];
        const engine::Rect r{c["rect"][0], c["rect"][1], c["rect"][2], c["rect"][3]};
        // Searching from position 0 matches only a name that begins with the prefix, so labels and
        // other controls are passed over.
        if (name.rfind("Button_", 0) != 0) continue;
        EXPECT_GE(r.w, 40.0) << name;
        EXPECT_GE(r.h, 48.0) << name;
        EXPECT_GE(r.y, 0.0) << name;
        // The view is 600 high at every width tested.
        EXPECT_LE(r.bottom(), 600.0) << name;
        // Tool buttons may run past the view inside their scrolling row.
        if (name == "Button_Left" || name == "Button_Right" || name == "Button_UFO" || name == "Button_Earthquake" ||
            name == "Button_TimeScale" || name == "Button_Pause") {
            EXPECT_GE(r.x, 0.0) << name;
            EXPECT_LE(r.right(), GetParam()) << name;
            // Each fixed button is compared with those kept so far, which covers every pair once:
            // 15 pairs for six buttons.
            for (const engine::Rect& other : buttons) EXPECT_FALSE(r.overlaps(other)) << name;
            buttons.push_back(r);
        }
    }
    // The names are matched by hand above, so a renamed or missing button would skip its checks
    // without a sound. This count catches that.
    EXPECT_EQ(buttons.size(), 6u);
    const engine::Rect list = world.game().world.hud->menu_list().screen_rect();
    for (const engine::Rect& b : buttons) EXPECT_FALSE(b.overlaps(list));
}

// Against the height of 600, 800 is a 4:3 view and 1067 is 16:9; the last two are wider still.
INSTANTIATE_TEST_SUITE_P(Aspects, Layout, ::testing::Values(800.0, 1067.0, 1300.0, 1400.0));

// --- the lockable creatures

TEST(LockedCreatures, OnAndroidTheyShowLockedIconsAndCannotBeSelected) {
    TestWorld world;
    // The system's name is set before the start, so the menu is built with it in place.
    world.system().set_os_name("Android");
    world.start();
    game::HUD& hud = *world.game().world.hud;
    const auto* samurai = dynamic_cast<engine::ImageButton*>(hud.control("Button_Samurai"));
    ASSERT_NE(samurai, nullptr);
    EXPECT_EQ(samurai->normal.sprite->name, "menu_samurai_locked");
    // The human is selected first so that the locked press has something to clear: the selection
    // goes, while the highlight stays on the human button.
    const Json d = dump_after(world, "press Button_Human\npress Button_Samurai");
    EXPECT_TRUE(d["active_menu"].is_null());
    EXPECT_EQ(d["highlight"], "Button_Human") << "a locked press leaves the highlights alone";
    // The HUD remembers which locked creature was asked for.
    EXPECT_EQ(hud.release_type, "samurai");
}

// The system name is left at the test world's own, and the lockable creature then has its ordinary
// icon.
TEST(LockedCreatures, ElsewhereTheyAreReleasedFromTheStart) {
    TestWorld world;
    world.start();
    const auto* trex = dynamic_cast<engine::ImageButton*>(world.game().world.hud->control("Button_TRex"));
    ASSERT_NE(trex, nullptr);
    EXPECT_EQ(trex->normal.sprite->name, "menu_t_rex");
}

}  // namespace
}  // namespace sprout::testing
