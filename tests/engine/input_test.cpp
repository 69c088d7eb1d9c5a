// Input routing through the tree and the interface controls.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CanvasItem.hpp"
#include "engine/Control.hpp"
#include "engine/Input.hpp"
#include "engine/SceneTree.hpp"

namespace sprout::engine {
namespace {

using ::testing::ElementsAre;

// Notes which of its two passes saw each event.
class Listener : public Node {
public:
    Listener(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(&log) {
        // This one switch covers both passes, so a touch that shows only ":first" was taken before
        // the unhandled pass.
        set_input_handling(true);
    }

protected:
    void _input(const InputEvent&) override { log_->push_back(name() + ":first"); }
    void _unhandled_input(const InputEvent&) override { log_->push_back(name() + ":unhandled"); }

private:
    std::vector<std::string>* log_;
};

InputEvent touch(InputType type, Vec2 at, int index = 0) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.index = index;
    return e;
}

struct Scene {
    SceneTree tree;
    std::vector<std::string> log;
    // The tree owns both buttons; these pointers are good for as long as the scene exists.
    ImageButton* lower;
    ImageButton* upper;
    Scene() {
        tree.root().add_child(std::make_unique<Listener>("camera", log));
        auto* layer = tree.root().add(std::make_unique<CanvasLayer>("HUD", 10));
        lower = layer->add(std::make_unique<ImageButton>("Lower", Vec2{100, 100}));
        upper = layer->add(std::make_unique<ImageButton>("Upper", Vec2{50, 50}));
        // Upper now covers 25 to 75 on both axes, wholly inside Lower's 0 to 100. It was added
        // later to the same layer, so it lies on top, and a touch at (30, 30) is over both.
        upper->position = {25, 25};
        // Captures this, so a Scene has to stay where it was built and must not be copied or
        // moved.
        lower->pressed.connect({}, [this] { log.push_back("Lower:pressed"); });
        upper->pressed.connect({}, [this] { log.push_back("Upper:pressed"); });
    }
};

TEST(InputRouting, TheTopmostControlTakesATouchAndNothingBehindSeesIt) {
    Scene s;
    s.tree.input(touch(InputType::TouchPress, {30, 30}));
    s.tree.input(touch(InputType::TouchRelease, {30, 30}));
    // The first pass comes before the controls and sees press and release alike; the button takes
    // both, so there is no unhandled line.
    EXPECT_THAT(s.log, ElementsAre("camera:first", "camera:first", "Upper:pressed"));
}

TEST(InputRouting, WhatNoControlTakesReachesTheUnhandledPass) {
    Scene s;
    s.tree.input(touch(InputType::TouchPress, {300, 30}));
    EXPECT_THAT(s.log, ElementsAre("camera:first", "camera:unhandled"));
}

TEST(InputRouting, AHiddenControlTakesNothing) {
    Scene s;
    s.upper->visible = false;
    s.tree.input(touch(InputType::TouchPress, {30, 30}));
    s.tree.input(touch(InputType::TouchRelease, {30, 30}));
    EXPECT_THAT(s.log, ElementsAre("camera:first", "camera:first", "Lower:pressed"));
}

TEST(InputRouting, AButtonHeldByOneTouchGetsItsReleaseAnywhereButIsPressedOnlyOverIt) {
    Scene s;
    int ups = 0;
    s.upper->button_up.connect({}, [&ups] { ++ups; });
    s.tree.input(touch(InputType::TouchPress, {30, 30}, 1));
    EXPECT_TRUE(s.upper->held());
    // Far outside both buttons, yet it does not reach the unhandled pass, because the touch
    // belongs to the button that took its press.
    s.tree.input(touch(InputType::TouchDrag, {400, 400}, 1));
    s.tree.input(touch(InputType::TouchRelease, {400, 400}, 1));
    EXPECT_FALSE(s.upper->held());
    EXPECT_EQ(ups, 1);
    EXPECT_THAT(s.log, ElementsAre("camera:first", "camera:first", "camera:first"));
}

TEST(InputRouting, AButtonHiddenWhileHeldIsLetGoWhenItsTouchEnds) {
    Scene s;
    s.tree.input(touch(InputType::TouchPress, {30, 30}));
    // Hidden between press and release: the button must still be let go, or it would stay held
    // with no touch on it.
    s.upper->visible = false;
    s.tree.input(touch(InputType::TouchRelease, {30, 30}));
    EXPECT_FALSE(s.upper->held());
    EXPECT_THAT(s.log, ElementsAre("camera:first", "camera:first")) << "nor pressed";
}

TEST(ScrollRow, ClipsWhatItHoldsForDrawingAndTouch) {
    SceneTree tree;
    auto* layer = tree.root().add(std::make_unique<CanvasLayer>("HUD", 10));
    auto* row = layer->add(std::make_unique<ScrollRow>("Row", Vec2{100, 50}));
    row->gap = 10;
    std::vector<ImageButton*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(row->content().add(std::make_unique<ImageButton>("B" + std::to_string(i), Vec2{50, 50})));
    }
    // Places the buttons at x = 0, 60, 120 and 180, each 50 wide with a gap of 10.
    row->lay_out();
    EXPECT_DOUBLE_EQ(row->max_scroll(), 4 * 50 + 3 * 10 - 100);
    // The point lies on the third button, which spans 120 to 170, but the row ends at 100, so the
    // clip rules it out.
    EXPECT_FALSE(items[2]->hit({130, 10})) << "outside the row";
    row->set_scroll(1000);
    EXPECT_DOUBLE_EQ(row->scroll(), row->max_scroll());
    row->set_scroll(-5);
    EXPECT_DOUBLE_EQ(row->scroll(), 0);
    row->scroll_into_view(*items[3]);
    // The last button ends at 230, so a scroll of 130 brings its right edge to the row's edge at
    // 100. It then spans 50 to 100, which is why x = 60 hits it.
    EXPECT_DOUBLE_EQ(row->scroll(), 130);
    EXPECT_TRUE(items[3]->hit({60, 10}));

    DrawList list;
    DrawContext ctx{list};
    collect_draw(tree.root(), ctx);
    for (const DrawItem& item : list.items()) {
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_EQ(*item.clip, (Rect{0, 0, 100, 50}));
    }
}

TEST(TouchSlots, EachFingerTakesTheLowestFreeIndex) {
    TouchSlots slots;
    EXPECT_EQ(slots.press(77), 0);
    EXPECT_EQ(slots.press(12), 1);
    EXPECT_EQ(slots.release(77), 0);
    EXPECT_EQ(slots.press(5), 0);
    // Index 0 went to finger 5 after 77 was lifted and 12 still holds 1, so the lowest free index
    // is 2.
    EXPECT_EQ(slots.press(9), 2);
    EXPECT_EQ(slots.find(12), 1);
    // An id that was never pressed gives -1, which is not a valid index.
    EXPECT_EQ(slots.release(1234), -1);
}

}  // namespace
}  // namespace sprout::engine
