// Pause: P, Space or the pause button. No fixed step runs and the clock
// stands still; the interface, the camera and placing go on, and what is
// placed waits. Never saved.

#include <string>

#include <gtest/gtest.h>

#include "PopupTest.hpp"
#include "TestWorld.hpp"
#include "game/scenes/Camera.hpp"

namespace sprout::testing {
namespace {

// What must stand still during a pause: the clock, the count of fixed steps and the place of a
// creature.
struct Snapshot {
    double datetime;
    std::int64_t ticks;
    engine::Vec2 walker;
};

Snapshot snap(TestWorld& w, const game::Thing& walker) {
    return {w.game().data.datetime(), w.game().tree.game_ticks(), walker.position};
}

// Each way of pausing is used twice, so it must also end the pause. The snapshots on either side
// of the paused frames are compared exactly, because a single fixed step would already change the
// tick count.
TEST(Pause, PSpaceAndTheButtonStopTheClockAndTheThings) {
    struct Case {
        const char* name;
        void (*toggle)(TestWorld&);
    };
    const Case cases[] = {
        {"P", [](TestWorld& w) { key(w, engine::Key::p); }},
        {"Space", [](TestWorld& w) { key(w, engine::Key::space); }},
        {"the button", [](TestWorld& w) { press(w, "Button_Pause"); }},
        {"the driver's key", [](TestWorld& w) { run_script(w, "key p\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        game::Game& g = start_quiet(w);
        game::Thing* fox = place(w, "Creature_Fox", 400);
        ASSERT_NE(fox, nullptr);
        // Lets the game run for a while first, so that the pause interrupts a world in motion.
        w.frames(30);
        c.toggle(w);
        EXPECT_TRUE(g.tree.paused());
        EXPECT_TRUE(run_script(w, "dump -\n").dumps.at(0)["paused"].get<bool>());
        const Snapshot before = snap(w, *fox);
        w.frames(600);
        for (int i = 0; i < 30; ++i) g.frame(1.0 / 60.0);  // the window's frames too
        const Snapshot paused = snap(w, *fox);
        EXPECT_EQ(paused.datetime, before.datetime);
        EXPECT_EQ(paused.ticks, before.ticks);
        EXPECT_EQ(paused.walker, before.walker);

        c.toggle(w);
        EXPECT_FALSE(g.tree.paused());
        w.frames(60);
        // Exactly 60 steps for 60 frames. If the paused frames had been saved up as elapsed time,
        // the game would catch up now and the count would be higher.
        EXPECT_EQ(g.tree.game_ticks(), before.ticks + 60) << "nothing owed for the paused time";
        EXPECT_GT(g.data.datetime(), before.datetime);
    }
}

TEST(Pause, ShowsPausedAndTheButtonSaysPlay) {
    TestWorld w;
    // Set before the start, so that the label must show the translated text.
    w.language = "de";
    game::Game& g = start_quiet(w);
    const auto* label = dynamic_cast<engine::Label*>(hud(w).find_child_named("PausedLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->visible);
    press(w, "Button_Pause");
    EXPECT_TRUE(label->visible);
    EXPECT_EQ(label->text, "Pausiert");
    // The button shows what the next press will do: the play picture while paused, the pause
    // picture while running.
    const auto* button = dynamic_cast<engine::ImageButton*>(hud(w).control("Button_Pause"));
    EXPECT_EQ(button->normal.sprite, g.textures.get("menu_play").sprite);
    press(w, "Button_Pause");
    EXPECT_FALSE(label->visible);
    EXPECT_EQ(button->normal.sprite, g.textures.get("menu_pause").sprite);
}

TEST(Pause, PlacingAndTheCameraGoOnAndWhatIsPlacedWaits) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    key(w, engine::Key::p);
    // The first press picks the tool, and the touch at 500 200 then places with it. The frame lets
    // the drop join its layer even though no fixed step runs.
    run_script(w, "press Button_Water\ntouch down 500 200\ntouch up 500 200\nframes 1\n");
    const auto drops = all_of(w, "Special_Water");
    ASSERT_FALSE(drops.empty()) << "a tool press while paused places";
    const engine::Vec2 at = drops.front()->position;
    w.frames(120);
    EXPECT_EQ(drops.front()->position, at) << "the drop waits in the air";

    run_script(w, "press Button_Water\n");  // put the tool away: a drag pans
    const engine::Vec2 camera = g.camera().position;
    // The finger moves 100 to the left with no tool in hand, so the drag must go to the camera.
    run_script(w, "touch down 500 300\ntouch move 400 300\ntouch up 400 300\nframes 1\n");
    EXPECT_NE(g.camera().position, camera) << "the camera still pans";
    run_script(w, "wheel 3 500 300\nframes 1\n");
    // Measured against the upper limit of the zoom, which three steps of the wheel must have left.
    EXPECT_LT(g.camera().zoom, g.camera().max_zoom) << "and zooms";
}

// Saves while the game is paused, since a save of a running game would prove nothing.
TEST(Pause, IsNotSaved) {
    TestWorld w;
    game::Game& g = start_quiet(w);
    key(w, engine::Key::p);
    ASSERT_TRUE(g.data.save());
    // Searching for the stem finds a key such as "pause" as well as "paused".
    EXPECT_EQ(w.read_save().find("paus"), std::string::npos);
    w.restart();
    EXPECT_FALSE(w.game().tree.paused());
}

}  // namespace
}  // namespace sprout::testing
