// Tap to inspect: a tap with no tool opens the card of the thing under it,
// a drag or a selected tool does not, and the card goes with its thing.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/creatures/Creature.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/hud/Inspector.hpp"

namespace sprout::testing {
namespace {

using Json = nlohmann::ordered_json;

// Checks what a touch on the world does when no tool is chosen: a tap opens a card for the thing
// under it, while a drag moves the view. The tests place a thing, work out where the camera shows
// it, send touches there and ask the inspector which thing it holds. What the card says is read
// from the state dump, so it is checked as text and numbers and not as pixels. The last test
// covers the names that the card needs in each language.
engine::InputEvent touch(engine::InputType type, engine::Vec2 at, engine::Vec2 relative = {}) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    e.relative = relative;
    return e;
}

// The view point over a thing's middle, as the camera shows it now.
engine::Vec2 screen_of(TestWorld& w, const game::Thing& thing) {
    // The body's rectangle is given relative to the thing's position, so the middle is the
    // position plus the corner plus half the size, and the camera then turns that into a view
    // point.
    const game::Camera& cam = w.game().camera();
    const engine::Rect& body = thing.kind().body;
    return cam.view(cam.screen_size.x, cam.screen_size.y)
        .world_to_view({thing.position.x + body.x + body.w / 2, thing.position.y + body.y + body.h / 2});
}

// Press and release each get a frame of their own, with no movement between them, which makes this
// a tap and not a drag.
void tap(TestWorld& w, engine::Vec2 at) {
    w.game().input(touch(engine::InputType::TouchPress, at));
    w.frames(1);
    w.game().input(touch(engine::InputType::TouchRelease, at));
    w.frames(1);
}

game::Inspector& inspector(TestWorld& w) { return w.game().world.hud->inspector(); }

// For layers that must hold exactly one thing; call it after the frames in which a spawned thing
// joins.
game::Thing& only(TestWorld& w, game::Layer layer) {
    const auto all = w.things_of(layer);
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
}

// One wolf on the ground at x 500, the only creature.
game::Creature& a_wolf(TestWorld& w) {
    w.spawn("Creature_Wolf", 500, game::GROUND_POS);
    w.frames(2);
    return dynamic_cast<game::Creature&>(only(w, game::Layer::Creatures));
}

TEST(Inspect, ATapWithNoToolOpensTheCardOfACreaturePlantOrBuildingAndPlacesNothing) {
    struct Case {
        const char* kind;
        game::Layer layer;
        const char* name;
        std::vector<const char*> bars;
    };
    const Case cases[] = {
        {"Creature_Wolf", game::Layer::Creatures, "Wolf", {"hp", "stamina", "age"}},
        {"Nature_Tree_Conifer", game::Layer::Natures, "Fir tree", {"hp", "age"}},
        {"Building_House_1", game::Layer::Buildings_Behind, "House", {"hp", "next_stage"}},
        {"Building_Windmill", game::Layer::Buildings_Behind, "Windmill", {"hp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        start_quiet(w);
        hold_clock(w, 600);
        w.spawn(c.kind, 500, game::GROUND_POS);
        w.frames(2);
        game::Thing& thing = only(w, c.layer);
        tap(w, screen_of(w, thing));
        EXPECT_EQ(inspector(w).inspected(), &thing);
        const Json d = run_script(w, "dump -\n").dumps.back();
        ASSERT_TRUE(d["inspect"].is_object()) << d["inspect"];
        EXPECT_EQ(d["inspect"]["name"], thing.name());
        // The kind is the name shown to the player, such as Fir tree, while the name above is that
        // of the node.
        EXPECT_EQ(d["inspect"]["kind"], c.name);
        for (const char* bar : c.bars) EXPECT_TRUE(d["inspect"][bar].is_array()) << bar;
        EXPECT_EQ(w.things_of(c.layer).size(), 1u) << "a tap with no tool places nothing";
    }
}

// The values change after the card has opened, so a card that had copied them at the tap would
// still show the old ones.
TEST(Inspect, TheCardReadsTheThingAsItIsNow) {
    TestWorld w;
    start_quiet(w);
    hold_clock(w, 600);
    game::Creature& wolf = a_wolf(w);
    tap(w, screen_of(w, wolf));
    wolf.params.set("hp", 40);
    // Age is shown as the lifespan used up, so taking 25 away makes the wolf at least 25 old; it
    // may have aged a little before that.
    wolf.params.set("lifespan", wolf.params.get("lifespan") - 25);
    wolf.set_virus(true);
    const Json d = run_script(w, "dump -\n").dumps.back()["inspect"];
    EXPECT_EQ(d["hp"][0], 40.0);
    EXPECT_EQ(d["hp"][1], wolf.max_hp);
    EXPECT_GE(d["age"][0].get<double>(), 25.0);
    EXPECT_TRUE(d["infected"]);
    EXPECT_THAT(d["doing"].get<std::string>(), ::testing::StartsWith("DOING_"));
}

TEST(Inspect, ADragPansAndInspectsNothing) {
    TestWorld w;
    start_quiet(w);
    const engine::Vec2 at = screen_of(w, a_wolf(w));
    w.game().input(touch(engine::InputType::TouchPress, at));
    w.game().input(touch(engine::InputType::TouchDrag, {at.x + 40, at.y}, {40, 0}));
    // The finger ends where it began, 40 units out and 40 back, so comparing press and release
    // points would call this a tap. The movement in between has to count.
    w.game().input(touch(engine::InputType::TouchDrag, at, {-40, 0}));
    w.game().input(touch(engine::InputType::TouchRelease, at));
    w.frames(1);
    EXPECT_EQ(inspector(w).inspected(), nullptr) << "a drag that comes back is still a drag";
}

TEST(Inspect, WithAToolSelectedATapPlacesAndInspectsNothing) {
    TestWorld w;
    start_quiet(w);
    const engine::Vec2 at = screen_of(w, a_wolf(w));
    run_script(w, "press Button_Human\n");
    tap(w, at);
    // Gives the placed creature time to join the layer, which then holds it and the wolf.
    w.frames(2);
    EXPECT_EQ(inspector(w).inspected(), nullptr);
    EXPECT_EQ(w.things_of(game::Layer::Creatures).size(), 2u);
}

TEST(Inspect, ATapElsewhereOrTheThingLeavingClosesTheCard) {
    TestWorld w;
    start_quiet(w);
    game::Thing& wolf = a_wolf(w);
    tap(w, screen_of(w, wolf));
    ASSERT_EQ(inspector(w).inspected(), &wolf);
    tap(w, {100, 100});  // the sky
    EXPECT_EQ(inspector(w).inspected(), nullptr);
    EXPECT_TRUE(run_script(w, "dump -\n").dumps.back()["inspect"].is_null());

    // The point is worked out again because the wolf may have walked on since the first tap.
    tap(w, screen_of(w, wolf));
    ASSERT_EQ(inspector(w).inspected(), &wolf);
    // The thing leaves at the end of a frame while its card is open, and the inspector must let go
    // of it by itself.
    wolf.remove_at_frame_end();
    w.frames(2);
    EXPECT_EQ(inspector(w).inspected(), nullptr);
    EXPECT_FALSE(inspector(w).card().has_value());
}

TEST(Inspect, EveryKindHasANameInEveryLanguage) {
    for (const char* lang : {"en", "de", "fr", "es", "ru"}) {
        TestWorld w;
        // The language is set before the start, so that the world comes up with its texts.
        w.language = lang;
        w.start();
        for (const auto& entry : game::GlobalScene::kinds()) {
            const std::string_view key = game::kind_key_of(entry.name);
            const game::Family f = entry.family;
            // Only creatures, plants and buildings need a name here; the other families are passed
            // over.
            if (f != game::Family::Creature && f != game::Family::Nature && f != game::Family::Building) continue;
            ASSERT_FALSE(key.empty()) << entry.name;
            // A text equal to its own key is taken as a missing name.
            EXPECT_NE(w.game().strings.tr(key), key) << lang << " " << entry.name;
        }
    }
}

}  // namespace
}  // namespace sprout::testing
