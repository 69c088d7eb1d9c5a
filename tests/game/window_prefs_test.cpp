// The window's place between launches: kept in the preferences beside the
// save, read back whole or not at all, and brought onto the displays present.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "app/WindowPrefs.hpp"

namespace sprout::testing {
namespace {

using game::Json;
using platform::ScreenRect;
using platform::WindowPlace;

TEST(WindowPrefs, APlaceGoesToThePreferencesAndComesBack) {
    TestWorld world;
    game::Game& g = world.start();
    // Without a kept entry the result is nullopt rather than a default rectangle, so the caller
    // can tell a first launch from a kept place.
    EXPECT_EQ(app::window_place(g.preferences, std::nullopt), std::nullopt) << "a first launch has no place";
    const WindowPlace place{{40, 60, 900, 500}, true};
    app::keep_window_place(g.preferences, place);
    // The restart forces the place through the stored preferences; from here on `again` is used in
    // place of `g`.
    game::Game& again = world.restart();
    EXPECT_EQ(app::window_place(again.preferences, std::nullopt), place);
    // The requested size replaces width and height, while the kept corner 40, 60 stays.
    const auto resized = app::window_place(again.preferences, std::pair{640, 480});
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(resized->rect, (ScreenRect{40, 60, 640, 480})) << "--window-size replaces the kept size";
    EXPECT_FALSE(std::filesystem::exists(world.dir() / "game-data.json")) << "never in the save";
}

TEST(WindowPrefs, AMalformedEntryIsNoPlace) {
    // In order: null, an array instead of an object, a missing h, a number given as a string, and
    // a width far beyond an int. One bad field rejects the whole entry.
    const Json cases[] = {
        Json(),
        Json::array({1, 2, 3, 4}),
        Json{{"x", 1}, {"y", 2}, {"w", 3}},
        Json{{"x", "1"}, {"y", 2}, {"w", 300}, {"h", 200}},
        Json{{"x", 1}, {"y", 2}, {"w", 1e300}, {"h", 200}},
    };
    for (const Json& entry : cases) EXPECT_EQ(app::place_from_json(entry), std::nullopt) << entry.dump();
    // A negative x is valid, as a display may lie left of the main one. The number 1 for
    // fullscreen does not reject the entry; it just reads as false.
    const auto fine = app::place_from_json(Json{{"x", -10}, {"y", 2}, {"w", 300}, {"h", 200}, {"fullscreen", 1}});
    ASSERT_TRUE(fine.has_value());
    EXPECT_FALSE(fine->fullscreen) << "only true is fullscreen";
}

struct ClampCase {
    const char* what;
    WindowPlace kept;
    std::vector<ScreenRect> displays;
    ScreenRect expected;
};

// A centred place halves the room left over: 1000 x 700 on 1280 x 720 gives x = 280 / 2 = 140 and
// y = 20 / 2 = 10. The tiny window keeps its corner and grows to 64 x 64.
TEST(WindowPlace, IsBroughtOntoTheDisplaysPresent) {
    const ScreenRect laptop{0, 0, 1280, 720};
    const ScreenRect right{1280, 0, 1920, 1080};
    const ClampCase cases[] = {
        {"on the display: kept", {{100, 50, 800, 600}, false}, {laptop}, {100, 50, 800, 600}},
        {"on the second display: kept", {{1500, 100, 1000, 700}, false}, {laptop, right}, {1500, 100, 1000, 700}},
        {"the second display unplugged: centred", {{1500, 100, 1000, 700}, false}, {laptop}, {140, 10, 1000, 700}},
        {"larger than any display: cut and centred", {{0, 0, 4000, 3000}, true}, {laptop}, {0, 0, 1280, 720}},
        {"tiny: grown", {{10, 10, 5, 5}, false}, {laptop}, {10, 10, 64, 64}},
        {"half off the left edge: centred", {{-400, 100, 800, 600}, false}, {laptop}, {240, 60, 800, 600}},
    };
    for (const ClampCase& c : cases) {
        const auto placed = platform::clamp_to_displays(c.kept, c.displays);
        ASSERT_TRUE(placed.has_value()) << c.what;
        EXPECT_EQ(placed->rect, c.expected) << c.what;
        EXPECT_EQ(placed->fullscreen, c.kept.fullscreen) << c.what;
    }
    // With no display there is nothing to fit the window to, so the result is empty and not the
    // kept place.
    EXPECT_EQ(platform::clamp_to_displays({{0, 0, 800, 600}, false}, {}), std::nullopt);
}

}  // namespace
}  // namespace sprout::testing
