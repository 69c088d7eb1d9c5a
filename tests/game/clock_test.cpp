// The game clock, its label and change events, the time scale, and the
// shading of the sky, the stars, the ground and the things by time of day.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Sky.hpp"
#include "game/GlobalUtils.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/effects/Effect.hpp"

namespace sprout::testing {
namespace {

using engine::Color;
using game::Layer;

// Starts whole worlds, advances them frame by frame and checks what the passing of time does to
// the clock, its label, the sky, the stars, the ground and the things. A test begins either at the
// default noon, 720, or from a written save through start_at, then moves on with ticks or frames
// and reads the state back. Recorder listens to the HUD's four change signals, and its log is
// compared with lists built by four_at, so order, time and label text are checked together.
// expect_shading holds a world against one ShadeCase and serves both the loaded worlds and the
// stepped ones. Times are minutes of the day, and game time advances by 1/60 s a frame at scale 1.
constexpr int kFramesPerTick = 30;  // 0.5 s of game time at scale 1
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.8, 0.8, 0.8, 1};

// The save has to be written before start(), which loads it. It holds the time alone, so the rest
// of the world comes up as it does without a saved value. std::to_string keeps six decimals, so
// 300.75 reaches the loader as 300.750000.
void start_at(TestWorld& world, double datetime) {
    world.write_save(R"({"datetime":)" + std::to_string(datetime) + "}");
    world.start();
}

// Counts frames, not minutes: a tick equals one game minute only while the time scale is 1.
void ticks(TestWorld& world, int n) { world.frames(n * kFramesPerTick); }

double datetime(TestWorld& world) { return world.game().data.datetime(); }
game::HUD& hud(TestWorld& world) { return *world.game().world.hud; }

::testing::AssertionResult near(const Color& actual, const Color& want, double tolerance = 6e-4) {
    // The default tolerance admits expected values rounded to three decimals, which can be off by
    // 0.0005: 0.667 stands for 2/3 and is 0.00033 away. A NaN channel fails its comparison and so
    // counts as not near.
    if (std::abs(actual.r - want.r) <= tolerance && std::abs(actual.g - want.g) <= tolerance &&
        std::abs(actual.b - want.b) <= tolerance && std::abs(actual.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") is not (" << want.r << ", " << want.g << ", " << want.b
                                         << ", " << want.a << ")";
}

// What the four change events saw, in the order they came.
struct Event {
    std::string name;
    double datetime;
    std::string label;
    // Lets whole event lists be compared with EXPECT_EQ. The times are compared exactly, which
    // works because the clock moves in whole minutes.
    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Event.
void PrintTo(const Event& e, std::ostream* os) { *os << e.name << "@" << e.datetime << " '" << e.label << "'"; }

// Its handlers hold a pointer to this object, so a Recorder must stay where it was built for as
// long as the world's signals can fire. Events from before it was built, such as those of the
// start, are not in its log.
class Recorder {
public:
    explicit Recorder(TestWorld& world) {
        game::HUD& h = hud(world);
        game::Game* g = &world.game();
        // Makes one handler per signal name. The clock and the label are read when the signal
        // fires, not when it is connected, so a label updated too late would show up in the log as
        // the previous minute's text.
        auto on = [this, g, &h](const char* name) {
            return [this, g, &h, name] { events.push_back({name, g->data.datetime(), h.date_label().text}); };
        };
        h.signal_change_sky.connect({}, on("sky"));
        h.signal_change_cloud_modulate.connect({}, on("cloud"));
        h.signal_change_things_modulate.connect({}, on("things"));
        h.signal_change_ground_modulate.connect({}, on("ground"));
    }
    std::vector<Event> events;
};

// The order is part of the expectation: sky, cloud, things, ground, with the same time and the
// same label text on all four.
std::vector<Event> four_at(double t, const std::string& label) {
    return {{"sky", t, label}, {"cloud", t, label}, {"things", t, label}, {"ground", t, label}};
}

TEST(Clock, OneGameMinuteEveryHalfSecondOfGameTime) {
    TestWorld world;
    world.start();
    EXPECT_EQ(datetime(world), 720.0);
    // One frame short of the half second, so the minute must not have turned yet; the thirtieth
    // frame turns it.
    world.frames(29);
    EXPECT_EQ(datetime(world), 720.0);
    world.frames(1);
    EXPECT_EQ(datetime(world), 721.0);
    // Nine more ticks land on 730 exactly, which shows that no frame is lost between one tick and
    // the next.
    world.frames(9 * kFramesPerTick);
    EXPECT_EQ(datetime(world), 730.0);
}

struct ScaleCase {
    int scale;
    int frames;
    // The whole ticks in frames * scale / 30, rounded down: 15 frames at scale 16 are worth 240
    // frames, so 8 minutes.
    double minutes;
};

class ClockScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ClockScale, GameTimeRunsScaleTimesFaster) {
    TestWorld world;
    world.start();
    world.game().tree.set_time_scale(GetParam().scale);
    world.frames(GetParam().frames);
    EXPECT_EQ(datetime(world), 720.0 + GetParam().minutes);
}

// The short runs probe the edge of a tick. At scale 2, 14 frames are worth 28 and give nothing,
// while 15 are worth 30 and give one minute. At scale 16 a tick falls due after 32, two more than
// needed; 15 frames give 8 minutes only if that surplus is carried over, as dropping it would
// leave 7.
INSTANTIATE_TEST_SUITE_P(Scales, ClockScale,
                         ::testing::Values(ScaleCase{1, 60, 2}, ScaleCase{2, 60, 4}, ScaleCase{4, 60, 8},
                                           ScaleCase{16, 60, 32}, ScaleCase{2, 14, 0}, ScaleCase{2, 15, 1},
                                           ScaleCase{16, 1, 0}, ScaleCase{16, 2, 1}, ScaleCase{16, 15, 8}));

TEST(Clock, AtScaleSixteenTheChangeEventsComeEveryOneAndAQuarterSeconds) {
    TestWorld world;
    world.start();
    Recorder rec(world);
    world.game().tree.set_time_scale(16);
    // From 720 the next change is at 760, 40 minutes or 20 game seconds away. At scale 16 that
    // takes 1.25 s, 75 frames: 74 frames are worth 1184 of the 1200 needed, so nothing may have
    // fired yet.
    world.frames(74);
    EXPECT_THAT(rec.events, ::testing::IsEmpty());
    world.frames(1);
    EXPECT_EQ(rec.events, four_at(760, "12 : 40"));
}

TEST(Clock, TheTimeScaleStepsAroundItsCycle) {
    TestWorld world;
    world.start();
    // The list opens with the scale before the first step, so five steps give six entries: the
    // cycle goes from 4 straight to 16 and then back to 1.
    std::vector<int> seen{world.game().tree.time_scale()};
    for (int i = 0; i < 5; ++i) {
        hud(world).step_time_scale();
        seen.push_back(world.game().tree.time_scale());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, 4, 16, 1, 2));
}

TEST(Clock, AGameDayLastsFortyThreeThousandTwoHundredFrames) {
    TestWorld world;
    world.start();
    Recorder rec(world);
    std::vector<std::pair<double, std::string>> labels;
    game::HUD& h = hud(world);
    // Connected after the world has started, this handler expects the clock and the label to have
    // moved on already when it runs: its first entry is 721, not 720.
    h.date_timer().timeout.connect({}, [&] {
        labels.emplace_back(datetime(world), h.date_label().text);
        // Both ends belong to the day: 06 : 00 and 18 : 00 are black, 05 : 59 and 18 : 01 grey.
        const bool day = datetime(world) >= 360 && datetime(world) <= 1080;
        EXPECT_EQ(h.date_label().font_color, day ? kBlack : kGrey) << datetime(world);
    });
    // A day is 1440 minutes of 30 frames, 43200 in all. One frame short of it, 1439 minutes have
    // passed, and 720 + 1439 wraps to 719.
    world.frames(43200 - 1);
    EXPECT_EQ(datetime(world), 719.0);
    world.frames(1);
    EXPECT_EQ(datetime(world), 720.0);

    ASSERT_EQ(labels.size(), 1440u);
    std::vector<Event> expected;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Entry 0 is 721, entry 719 is midnight, (721 + 719) % 1440 = 0, and the last, entry 1439,
        // is noon again.
        const int t = (721 + static_cast<int>(i)) % 1440;
        EXPECT_EQ(labels[i].first, t);
        EXPECT_EQ(labels[i].second, game::GlobalUtils::format_time(t));
        if (t % 40 == 0) {
            for (const Event& e : four_at(t, game::GlobalUtils::format_time(t))) expected.push_back(e);
        }
    }
    // Checks the expectation itself: 1440 / 40 gives 36 change times, from 760 round through
    // midnight to 720, with four events at each.
    EXPECT_EQ(expected.size(), 36u * 4u);
    EXPECT_EQ(rec.events, expected);
}

TEST(Clock, MidnightWrapsToZeroBeforeTheLabelAndTheEvents) {
    TestWorld world;
    start_at(world, 1439);
    Recorder rec(world);
    game::Sky& sky = *world.game().world.sky;
    Color top_at_event;
    // The cloud event comes right after the sky event, so the gradient read here tells whether the
    // sky had been recoloured by then. At 1439 the top's green is 0.7 * (1/720 + 0.2), about
    // 0.141, which is far enough from midnight's 0.14 to fail the tolerance of near.
    hud(world).signal_change_cloud_modulate.connect({}, [&] { top_at_event = sky.gradient().stop0; });
    ticks(world, 1);
    EXPECT_EQ(datetime(world), 0.0);
    EXPECT_EQ(hud(world).date_label().text, "00 : 00");
    EXPECT_EQ(rec.events, four_at(0, "00 : 00"));
    EXPECT_TRUE(near(top_at_event, {0, 0.14, 0.18, 1})) << "the sky recoloured for midnight on the first event";
}

// Change times are fixed multiples of 40, not counted from the load: from 735 the next is 760, 25
// ticks on, and not 775. The label is read before the test runs a frame, so the start itself must
// have set it.
TEST(Clock, ALoadedTimeShowsAtOnceAndTheNextEventsComeOnTheNextFortieth) {
    TestWorld world;
    start_at(world, 735);
    Recorder rec(world);
    EXPECT_EQ(hud(world).date_label().text, "12 : 15");
    world.frames(25 * kFramesPerTick - 1);
    EXPECT_THAT(rec.events, ::testing::IsEmpty());
    world.frames(1);
    EXPECT_EQ(rec.events, four_at(760, "12 : 40"));
}

// The fortieth minute's shade reaches every creature, plant and building
// in the world, however many have come and gone since; tool objects keep
// the tint they fell with.
TEST(Clock, OnTheFortiethEveryCreaturePlantAndBuildingTakesTheShadeButNotAToolObject) {
    TestWorld world;
    // One minute before 1200, which is 30 * 40 and so a change time, and after 1080, where the day
    // shade is falling.
    start_at(world, 1199);
    game::Things& things = *world.game().world.things;
    // These rabbits join and are then freed before the four things under test are placed, so the
    // shade has to reach things that came after others had gone.
    for (int i = 0; i < 20; ++i) things.spawn("Creature_Rabbit", {-200.0 + 10 * i, game::GROUND_POS});
    world.frames(1);
    for (const auto& rabbit : world.layer(Layer::Creatures).children()) rabbit->queue_free();
    struct Placed {
        const char* kind;
        Layer layer;
    } const kPlaced[] = {{"Creature_Rabbit", Layer::Creatures},
                         {"Nature_Grass_1", Layer::Natures},
                         {"Building_House_1", Layer::Buildings_Behind},
                         {"Special_Water", Layer::Specials_Front}};
    for (const Placed& p : kPlaced) {
        things.spawn(p.kind, {300.0, p.layer == Layer::Specials_Front ? 100.0 : game::GROUND_POS});
    }
    world.frames(1);
    // The shade is (1440 - t) / 720 + 0.5 here, about 0.8347 before and 0.8333 after. The gap of
    // 0.0014 is more than twice the tolerance of near, so one tint cannot pass for both.
    const double before = game::GlobalUtils::day_shade(1199), after = game::GlobalUtils::day_shade(1200);
    ASSERT_NE(before, after);
    auto tint_of = [&](const Placed& p) {
        // The last child of the layer is taken to be the thing just placed. When it is no Thing,
        // the default colour comes back instead of a null pointer being followed.
        const auto* thing = game::as_thing(world.layer(p.layer).children().back().get());
        return thing ? thing->sprite()->modulate : Color{};
    };
    for (const Placed& p : kPlaced) EXPECT_TRUE(near(tint_of(p), {before, before, before, 1})) << p.kind;
    // Two frames have already run since the start, so 32 in all contain exactly one tick.
    ticks(world, 1);
    ASSERT_EQ(datetime(world), 1200.0);
    for (const Placed& p : kPlaced) {
        const double want = p.layer == Layer::Specials_Front ? before : after;
        EXPECT_TRUE(near(tint_of(p), {want, want, want, 1})) << p.kind;
    }
}

TEST(Clock, NoEventsOnElevenOClockButOnTwentyToSeven) {
    // 660 is a full hour but 16.5 times 40, so nothing fires there; 400 is 10 * 40 and does fire,
    // though it is no full hour.
    TestWorld world;
    start_at(world, 659);
    Recorder rec(world);
    ticks(world, 1);
    EXPECT_EQ(datetime(world), 660.0);
    EXPECT_THAT(rec.events, ::testing::IsEmpty());

    TestWorld dawn;
    start_at(dawn, 399);
    Recorder at_dawn(dawn);
    ticks(dawn, 1);
    EXPECT_EQ(at_dawn.events, four_at(400, "06 : 40"));
}

// A time to load, the ticks to run after it, and the label expected then. With 0 ticks the text
// and colour come from the load alone.
struct LabelCase {
    double start;
    int ticks;
    const char* text;
    Color color;
};

class DateLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DateLabel, ReadsHoursAndMinutesBlackByDayGreyByNight) {
    const LabelCase& c = GetParam();
    TestWorld world;
    start_at(world, c.start);
    ticks(world, c.ticks);
    EXPECT_EQ(hud(world).date_label().text, c.text);
    EXPECT_EQ(hud(world).date_label().font_color, c.color);
}

// The pairs sit on both sides of the colour changes at 360 and 1080 and of midnight. 300.75 shows
// that a fraction of a minute is dropped, not rounded up.
INSTANTIATE_TEST_SUITE_P(Times, DateLabel,
                         ::testing::Values(LabelCase{0, 0, "00 : 00", kGrey}, LabelCase{359, 0, "05 : 59", kGrey},
                                           LabelCase{359, 1, "06 : 00", kBlack}, LabelCase{720, 0, "12 : 00", kBlack},
                                           LabelCase{735, 0, "12 : 15", kBlack}, LabelCase{1080, 0, "18 : 00", kBlack},
                                           LabelCase{1080, 1, "18 : 01", kGrey}, LabelCase{1439, 0, "23 : 59", kGrey},
                                           LabelCase{1439, 1, "00 : 00", kGrey},
                                           LabelCase{300.75, 0, "05 : 00", kGrey}));

// Minutes are n % 60 and hours n / 60 % 60, so the hours wrap at 60 and not at 24: 1440 reads "24
// : 00" and 3600 reads "00 : 00". Wrapping at midnight is left to the clock, before the label is
// made.
TEST(FormatTime, HoursAndMinutesOfAnyCount) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "00 : 00"},    {9, "00 : 09"},    {60, "01 : 00"},
                                                          {735, "12 : 15"},  {1439, "23 : 59"}, {1440, "24 : 00"},
                                                          {3599, "59 : 59"}, {3600, "00 : 00"}, {3661, "01 : 01"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(game::GlobalUtils::format_time(n), text) << n;
}

// The day's shading at chosen times: day shade, sky top and bottom, stars.
struct ShadeCase {
    double t;
    double shade;
    // The colour as computed, before Sky::shown, so a channel may pass 1: the bottom's blue is 1.4
    // at noon.
    Color top;
    Color bottom;
    double stars;
};

void PrintTo(const ShadeCase& c, std::ostream* os) { *os << "t=" << c.t; }

const std::vector<ShadeCase>& shade_cases() {
    // With m minutes to the nearer midnight, shade is m/720 + 0.5 capped at 1, and b is m/720 +
    // 0.2. The top is (0, 0.7b, 0.9b) and the bottom (|red|, 0.8b, b + 0.2), its red rising to 1
    // at 360 and 1080 and falling to 0 at noon and midnight. At 240, b is 0.533, so the top is (0,
    // 0.373, 0.48). Stars fade from 1 to 0 by 360 and return between 720 and 1080.
    static const std::vector<ShadeCase> cases = {
        {0, 0.5, {0, 0.14, 0.18, 1}, {0, 0.16, 0.4, 1}, 1},
        {20, 0.5278, {0, 0.1594, 0.2050, 1}, {0.0556, 0.1822, 0.4278, 1}, 0.9444},
        {120, 0.667, {0, 0.257, 0.33, 1}, {0.333, 0.293, 0.567, 1}, 0.667},
        {240, 0.833, {0, 0.373, 0.48, 1}, {0.667, 0.427, 0.733, 1}, 0.333},
        {360, 1, {0, 0.49, 0.63, 1}, {1, 0.56, 0.9, 1}, 0},
        {480, 1, {0, 0.607, 0.78, 1}, {0.667, 0.693, 1.067, 1}, 0},
        {600, 1, {0, 0.723, 0.93, 1}, {0.333, 0.827, 1.233, 1}, 0},
        {720, 1, {0, 0.84, 1.08, 1}, {0, 0.96, 1.4, 1}, 0},
        {900, 1, {0, 0.665, 0.855, 1}, {0.5, 0.76, 1.15, 1}, 0.5},
        {1080, 1, {0, 0.49, 0.63, 1}, {1, 0.56, 0.9, 1}, 1},
        {1200, 0.833, {0, 0.373, 0.48, 1}, {0.667, 0.427, 0.733, 1}, 1},
    };
    return cases;
}

Color plain(double s) { return {s, s, s, 1}; }

void expect_shading(TestWorld& world, const ShadeCase& c) {
    const game::World& w = world.game().world;
    EXPECT_TRUE(near(w.sky->gradient().stop0, c.top)) << "top at " << c.t;
    EXPECT_TRUE(near(w.sky->gradient().stop1, c.bottom)) << "bottom at " << c.t;
    // The gradient that is drawn is kept apart from the computed one, and both are checked: here
    // the over-bright channels must already have gone through Sky::shown.
    EXPECT_TRUE(near(w.sky->color().gradient.stop0, game::Sky::shown(c.top))) << "drawn top at " << c.t;
    EXPECT_TRUE(near(w.sky->color().gradient.stop1, game::Sky::shown(c.bottom))) << "drawn bottom at " << c.t;
    for (const auto& star : w.sky->stars().children()) {
        // The cast is to a reference, so a star that is no CanvasItem throws and fails the test
        // instead of being skipped.
        EXPECT_NEAR(dynamic_cast<engine::CanvasItem&>(*star).modulate.a, c.stars, 6e-4) << "stars at " << c.t;
    }
    EXPECT_TRUE(near(w.ground->tile_map().modulate, plain(c.shade))) << "tiles at " << c.t;
    EXPECT_TRUE(near(w.ground->base_earth().modulate, plain(c.shade))) << "earth at " << c.t;
    // Special things are left out because tool objects keep the tint they fell with. An empty
    // layer passes without a check, so the caller has to place something in the layers it cares
    // about.
    for (Layer layer : {Layer::Creatures, Layer::Natures, Layer::Buildings_Behind}) {
        for (const game::Thing* t : world.things_of(layer)) {
            EXPECT_TRUE(near(t->sprite()->modulate, plain(c.shade))) << t->name() << " at " << c.t;
        }
    }
}

class Shading : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(Shading, ALoadedWorldIsShadedForItsTimeAtOnce) {
    const ShadeCase& c = GetParam();
    TestWorld world;
    start_at(world, c.t);
    world.spawn("Creature_Human_1", 300, game::GROUND_POS);
    world.spawn("Nature_Tree_1", 500, game::GROUND_POS);
    world.spawn("Building_House_1", 700, game::GROUND_POS);
    // Lets the spawned things join their layers, where expect_shading looks for them. One frame is
    // too short for a tick, so the clock still stands at c.t.
    world.frames(1);
    expect_shading(world, c);
}

TEST_P(Shading, TheDustEffectLosesWhatTheDayShadeLacks) {
    const ShadeCase& c = GetParam();
    TestWorld world;
    start_at(world, c.t);
    world.spawn("Effect_Dust", 300, game::GROUND_POS);
    world.frames(1);
    const auto effects = TestWorld::things_of(world.things());
    ASSERT_EQ(effects.size(), 1u);
    // The loss is taken from red, green and blue alike, while alpha stays 0.5. Nothing stops at
    // zero: at midnight the loss is 0.5 and the tint is (0.2, 0.1, -0.3).
    const double loss = 1.0 - c.shade;
    EXPECT_TRUE(near(dynamic_cast<game::Effect&>(*effects[0]).tint(),
                     {0.7 - loss, 0.6 - loss, 0.2 - loss, 0.5}));
}

// The names read t0, t20 and so on. The fraction is cut off, so two cases within the same minute
// would clash.
INSTANTIATE_TEST_SUITE_P(Times, Shading, ::testing::ValuesIn(shade_cases()),
                         [](const auto& param_info) {
                             return "t" + std::to_string(static_cast<int>(param_info.param.t));
                         });

TEST(ShadingSteps, ChangesOnlyOnTheChangeEvents) {
    TestWorld world;
    start_at(world, 1100);
    common_timer(world).stop();  // only the things placed here
    world.spawn("Nature_Tree_1", 500, game::GROUND_POS);
    world.spawn("Building_House_1", 700, game::GROUND_POS);
    world.frames(1);
    // 1100 is no multiple of 40, yet the load shades the world for it; 340 is what is left of the
    // day, 1440 - 1100. This shade must then hold through 1119, up to the change at 1120.
    const ShadeCase at_1100{1100, 340.0 / 720 + 0.5, game::Sky::gradient_at(1100).stop0,
                            game::Sky::gradient_at(1100).stop1, 1};
    ticks(world, 19);
    EXPECT_EQ(datetime(world), 1119.0);
    expect_shading(world, at_1100);
    ticks(world, 1);
    // 18:40: shade 320/720 + 0.5, R = 320/360, B = 320/720 + 0.2.
    const double b = 320.0 / 720 + 0.2;
    // The 320 is 1440 - 1120, so b is about 0.644 and the top comes to (0, 0.451, 0.58).
    expect_shading(world, {1120, 320.0 / 720 + 0.5, {0, 0.7 * b, 0.9 * b, 1}, {320.0 / 360, 0.8 * b, b + 0.2, 1}, 1});
}

// The sky decides how an over-bright colour looks, so the headless draw
// list holds what the screen shows.
TEST(SkyColours, AnOverBrightColourWhitensAndStopsAtFull) {
    struct Case {
        Color computed, shown;
    };
    // The spill is 0.6 of what the bright channel has above 1, added to all three and then capped
    // at 1. In the third row 0.4 * 0.6 = 0.24 lifts red to 0.44, while green would reach 1.04 and
    // stops at 1.
    const Case cases[] = {
        {{0.5, 0.4, 0.3, 1}, {0.5, 0.4, 0.3, 1}},      // within range: as computed
        {{1.2, 0.5, 0.3, 1}, {1.0, 0.62, 0.42, 1}},    // 0.2 over: 0.12 spills into all
        {{0.2, 0.8, 1.4, 1}, {0.44, 1.0, 1.0, 1}},     // 0.4 over: 0.24
        {{3.0, 0.0, 0.0, 1}, {1.0, 1.0, 1.0, 1}},      // the spill stops at 1
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(game::Sky::shown(c.computed), c.shown)) << c.computed.r << " " << c.computed.b;
    }
}

TEST(ShadingSteps, StarsKeepTheirOwnColour) {
    TestWorld world;
    start_at(world, 900);
    std::vector<Color> before;
    for (const auto& star : world.game().world.sky->stars().children()) {
        before.push_back(dynamic_cast<engine::CanvasItem&>(*star).modulate);
    }
    // Without stars the loop below would check nothing and still pass.
    ASSERT_FALSE(before.empty());
    world.game().data.set_datetime(240);
    // Called directly, with no frame run since the colours were noted, so the stars can be matched
    // by index and nothing else has had a chance to alter them.
    world.game().world.sky->_set_star();
    std::size_t i = 0;
    for (const auto& star : world.game().world.sky->stars().children()) {
        const Color now = dynamic_cast<engine::CanvasItem&>(*star).modulate;
        // Puts the old alpha back before comparing, so red, green and blue must be unchanged to
        // the last bit. Alpha itself goes from 0.5 at 900 to 1 - 240/360 at 240.
        EXPECT_EQ((Color{now.r, now.g, now.b, before[i].a}), before[i]);
        EXPECT_NEAR(now.a, 1.0 / 3.0, 1e-9);
        ++i;
    }
}

// A saved time outside the day would never wrap and would shade the sky
// with colours beyond any real one: the load brings it into the day, its
// whole minutes modulo 1440, and the clock runs on from there.
struct OddTime {
    // Kept as text so that the number reaches the save exactly as written, with no formatting
    // through std::to_string.
    const char* saved;
    double loaded;
    const char* label;
};

void PrintTo(const OddTime& c, std::ostream* os) { *os << c.saved; }

class OddSavedTime : public ::testing::TestWithParam<OddTime> {};

TEST_P(OddSavedTime, IsBroughtIntoTheDayAndTheClockRunsOn) {
    const OddTime& c = GetParam();
    TestWorld world;
    world.write_save(std::string(R"({"datetime":)") + c.saved + "}");
    world.start();
    EXPECT_EQ(datetime(world), c.loaded);
    EXPECT_EQ(hud(world).date_label().text, c.label);
    world.spawn("Creature_Zombie_1", 300, game::GROUND_POS);
    world.spawn("Nature_Grass_1", 400, game::GROUND_POS);
    world.spawn("Building_House_1", 600, game::GROUND_POS);
    ticks(world, 3);
    // The fmod covers the cases that cross midnight during the three ticks: 1439 ends at 2.
    EXPECT_EQ(datetime(world), std::fmod(c.loaded + 3, 1440.0));
    const double star = world.game().world.sky->star_alpha_at(datetime(world));
    EXPECT_TRUE(star >= 0.0 && star <= 1.0) << star;
    world.game().data.save();
    EXPECT_EQ(game::Json::parse(world.read_save())["datetime"], std::fmod(c.loaded + 3, 1440.0)) << "saved as it runs";
}

// The fraction goes downwards and then the day is taken out: -0.5 becomes -1 and so 1439, and 5000
// - 3 * 1440 is 680. Huge values are reduced from the exact double: 1e16 is held exactly and gives
// 640, but the double nearest to 1e25 is a little off the decimal number and gives 64.
INSTANTIATE_TEST_SUITE_P(Values, OddSavedTime,
                         ::testing::Values(OddTime{"100.5", 100, "01 : 40"}, OddTime{"1540.5", 100, "01 : 40"},
                                           OddTime{"1439.9999", 1439, "23 : 59"}, OddTime{"1440", 0, "00 : 00"},
                                           OddTime{"-1", 1439, "23 : 59"}, OddTime{"-0.5", 1439, "23 : 59"},
                                           OddTime{"5000", 680, "11 : 20"}, OddTime{"1e25", 64, "01 : 04"},
                                           OddTime{"-1e300", 0, "00 : 00"}, OddTime{"1e16", 640, "10 : 40"}));

// NaN and the infinities have no remainder within a day, so they fall back to 720, the time at
// which a world without a save starts.
TEST(OddTimeOfDay, NoNumberAtAllIsNoon) {
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(game::into_the_day(v), 720.0) << v;
    EXPECT_EQ(game::into_the_day(735), 735.0);
}

}  // namespace
}  // namespace sprout::testing
