// What the scene hands the backend: sprites placed by their anchor, mirrored
// and tinted; items in tree order; screen layers; the camera's transform.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/CanvasItem.hpp"
#include "engine/Sprite.hpp"
#include "engine/TileMap.hpp"
#include "engine/Widgets.hpp"

namespace {

using namespace sprout::engine;

// The image starts at x = 8 in the sheet, so a source offset that was left out would show up in
// the src_x check.
constexpr ImageData kImages[] = {{"hero_0", 8, 0, 8, 8}};
constexpr SpriteData kSprites[] = {{"hero", 8, 8, 2, 8, 0, 1, 0, 0, -1}};  // anchor: 2 from the left, at the feet
const SpriteSheetData kSheet{kSprites, kImages, {}, {}, 16, 8, "test.png"};

// Collects a tree with the context's defaults, giving no view rectangle, and returns the items by
// value because the list is local.
std::vector<DrawItem> draw(const Node& root) {
    DrawList list;
    DrawContext ctx{list};
    collect_draw(root, ctx);
    return list.items();
}

TEST(SpriteDrawing, TheAnchorSitsOnThePositionAndFlipMirrorsTheImageAndItsPose) {
    struct Case {
        bool flip;
        double pose_dx, pose_rot;
        double x;  // left edge of the 16 x 16 world box
        double rotation;
    };
    // Owner at (100, 200), 2 world units per art pixel.
    const Case cases[] = {
        {false, 0, 0, 96, 0},   // anchor 2 px from the left: 4 units
        {true, 0, 0, 88, 0},    // mirrored: 6 px from the left
        {false, 3, 10, 102, 10},
        {true, 3, 10, 82, -10},  // the pose moves and turns the other way too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " dx " << c.pose_dx);
        Node owner("Hero");
        owner.position = {100, 200};
        auto* sprite = owner.add(std::make_unique<Sprite>("Sprite", &kSheet, &kSprites[0]));
        sprite->flip_h = c.flip;
        sprite->pose.dx = c.pose_dx;
        sprite->pose.rot = c.pose_rot;
        const auto items = draw(owner);
        ASSERT_EQ(items.size(), 1u);
        const DrawItem& it = items[0];
        EXPECT_EQ(it.kind, DrawKind::Image);
        EXPECT_EQ(it.flip_h, c.flip);
        // The top is 200 - 8 * 2 = 184, which puts the feet on the owner. A pose dx of 3 art
        // pixels is 6 units: 96 + 6 = 102, or mirrored 88 - 6 = 82.
        EXPECT_EQ(it.dst, (Rect{c.x, 184, 16, 16}));
        EXPECT_DOUBLE_EQ(it.rotation, c.rotation);
        // The source rectangle is the same in both directions; mirroring is carried by flip_h
        // alone.
        EXPECT_EQ(it.src_x, 8);
        EXPECT_EQ(it.src_w, 8);
    }
}

TEST(SpriteDrawing, TheTintMultipliesAndThePoseFadesIt) {
    Node owner("Hero");
    auto* sprite = owner.add(std::make_unique<Sprite>("Sprite", &kSheet, &kSprites[0]));
    sprite->modulate = {0.5, 0.8, 1.0, 0.6};
    sprite->pose.alpha = 0.5;
    const auto items = draw(owner);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].color.r, 0.5);
    EXPECT_DOUBLE_EQ(items[0].color.g, 0.8);
    EXPECT_DOUBLE_EQ(items[0].color.b, 1.0);
    // The tint's 0.6 times the pose's 0.5; the pose's alpha leaves the colours above alone.
    EXPECT_DOUBLE_EQ(items[0].color.a, 0.3);

    auto* sky = owner.add(std::make_unique<GradientRect>("Sky", Vec2{1067, 600}));
    sky->gradient = {{0.2, 0.4, 0.8, 1}, {1, 0.9, 0.5, 1}};
    sky->modulate = {0.5, 0.5, 0.5, 1};
    const auto both = draw(owner);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].kind, DrawKind::Gradient);
    // Both ends of the gradient are tinted: 0.2, 0.4 and 0.8 are halved here, and 1, 0.9 and 0.5
    // below.
    EXPECT_EQ(both[1].color, (Color{0.1, 0.2, 0.4, 1}));
    EXPECT_EQ(both[1].color2, (Color{0.5, 0.45, 0.25, 1}));
}

TEST(Collecting, ItemsComeInTreeOrderHiddenBranchesAreSkippedAndLayersAreScreenSpace) {
    Node root("root");
    auto* world = root.add(std::make_unique<Node>("World"));
    world->add_child(std::make_unique<ColorRect>("Back", Vec2{4, 4}, kWhite));
    auto* hidden = world->add(std::make_unique<Node>("Hidden"));
    hidden->add_child(std::make_unique<ColorRect>("Ghost", Vec2{4, 4}, kWhite));
    hidden->visible = false;
    auto* front = world->add(std::make_unique<ColorRect>("Front", Vec2{4, 4}, kWhite));
    front->position = {10, 0};
    front->add_child(std::make_unique<ColorRect>("OnFront", Vec2{1, 1}, kWhite));
    auto* hud = root.add(std::make_unique<CanvasLayer>("Hud", 5));
    auto* label = hud->add(std::make_unique<Label>("Date"));
    label->text = "12 : 00";
    hud->add_child(std::make_unique<Label>("Empty"));  // no text, nothing drawn

    const auto items = draw(root);
    // Back, Front, OnFront and the Date label. Ghost is under a hidden node and Empty has no text,
    // so neither adds an item.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].dst.x, 0);   // Back
    EXPECT_EQ(items[1].dst.x, 10);  // Front
    // OnFront has no position of its own; the 10 comes from Front.
    EXPECT_EQ(items[2].dst.x, 10);  // OnFront, after its parent
    EXPECT_EQ(items[2].dst.w, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)].space, DrawSpace::World);
    EXPECT_EQ(items[3].kind, DrawKind::Text);
    EXPECT_EQ(items[3].text, "12 : 00");
    EXPECT_EQ(items[3].space, DrawSpace::Screen);
    EXPECT_EQ(items[3].layer, 5);
    EXPECT_FALSE(hidden->is_visible_in_tree());
    // Ghost was never hidden itself: its parent's flag decides.
    EXPECT_FALSE(hidden->child(0)->is_visible_in_tree());
}

// The view is its centre plus (world - position - offset) / zoom, with the centre at (1067 / 2,
// 300) = (533.5, 300). In the third case (18, 36) / 1.8 = (10, 20), which gives (543.5, 320). A
// larger zoom therefore shows more of the world.
TEST(Camera, MapsWorldToViewThroughPositionZoomAndOffset) {
    struct Case {
        Vec2 position;
        double zoom;
        Vec2 offset;
        Vec2 world;
        Vec2 view;
    };
    const Case cases[] = {
        {{0, 0}, 1.0, {0, 0}, {0, 0}, {533.5, 300}},
        {{0, 0}, 1.0, {0, 0}, {100, -50}, {633.5, 250}},
        {{533, 300}, 1.8, {0, 0}, {533 + 18, 300 + 36}, {543.5, 320}},  // zoom 1.8 sees 1.8 units per view unit
        {{533, 300}, 1.8, {9, -18}, {542, 282}, {533.5, 300}},          // a shake moves the centre
        {{-200, 448}, 0.5, {0, 0}, {-190, 448}, {553.5, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << " zoom " << c.zoom);
        Camera cam;
        cam.position = c.position;
        cam.zoom = c.zoom;
        cam.offset = c.offset;
        const CameraView v = cam.view(1067, 600);
        const Vec2 got = v.world_to_view(c.world);
        EXPECT_NEAR(got.x, c.view.x, 1e-9);
        EXPECT_NEAR(got.y, c.view.y, 1e-9);
        // The way back must undo the mapping, with zoom and offset in play too.
        const Vec2 back = v.view_to_world(got);
        EXPECT_NEAR(back.x, c.world.x, 1e-9);
        EXPECT_NEAR(back.y, c.world.y, 1e-9);
        const Rect seen = v.visible_world();
        // The visible part grows with zoom: at 1.8 it is 1920.6 units wide, and at 0.5 it is
        // 533.5.
        EXPECT_NEAR(seen.w, 1067 * c.zoom, 1e-9);
        EXPECT_NEAR(seen.h, 600 * c.zoom, 1e-9);
        EXPECT_NEAR(seen.x + seen.w / 2, c.position.x + c.offset.x, 1e-9);
    }
}

// A culled tile map draws only the cells about the view, yet exactly the
// cells, in the same order, that a walk over all of them would keep.
TEST(TileMapDrawing, CullingKeepsExactlyTheCellsThatOverlapTheViewInOrder) {
    TileSet tiles;
    tiles.add("hero");
    TileMap map("TileMap", tiles, 16.0);
    map.set_sheet(&kSheet);
    // A fractional origin, negative in x, keeps cell edges off the whole numbers that most of the
    // views use, so rounding towards zero would pick wrong cells.
    map.position = {-37.5, 12.25};
    for (int row = -6; row <= 40; row += 3) {
        // Even rows are filled and odd ones hold every seventh cell, so culling meets gaps as well
        // as solid runs. The columns reach far past both sides of the views.
        for (int col = -90; col <= 300; col += (row % 2 ? 7 : 1)) map.set_cell({col, row}, 0);
    }
    // Besides an ordinary view, these take in one partly off the map's left, a small one, one far
    // from every cell, and one with no area.
    const Rect views[] = {{0, 0, 1067, 600}, {-500, -200, 300, 100}, {1000, 300, 16, 16}, {-1e6, -1e6, 10, 10},
                          {-37.5, 12.25, 16, 16},  // edges that touch cell edges exactly
                          {0, 0, 0, 0}};
    for (const Rect& view : views) {
        DrawList all;
        DrawContext whole{all};
        // The reference: the whole map is drawn without a view, then filtered with overlaps(), so
        // the expected list keeps the map's own drawing order.
        map.draw(whole);
        std::vector<DrawItem> want;
        for (const DrawItem& item : all.items()) {
            if (view.overlaps(item.dst)) want.push_back(item);
        }
        DrawList culled;
        DrawContext ctx{culled, DrawSpace::World, 0, view, true};
        map.draw(ctx);
        // An assertion that stops the test, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(culled.items().size(), want.size()) << "view at " << view.x << ", " << view.y;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(culled.items()[i].dst, want[i].dst) << i;
        }
    }
}

}  // namespace
