// Drawing skips things far outside the view; it must never skip one that
// shows. A busy world, drawn with and without culling, from a few cameras.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "TestWorld.hpp"
#include "engine/CanvasItem.hpp"
#include "engine/Camera.hpp"
#include "game/GlobalScene.hpp"

namespace sprout::testing {
namespace {

using Key = std::tuple<int, int, double, double, double, double, std::string>;

std::vector<Key> shown(game::Game& g, const engine::Rect& view, bool cull) {
    engine::DrawList list;
    engine::DrawContext ctx{list, engine::DrawSpace::World, 0, view, cull};
    engine::collect_draw(*g.world.things, ctx);
    std::vector<Key> out;
    for (const engine::DrawItem& item : list.items()) {
        const double pad = std::max(item.dst.w, item.dst.h);  // rotation about the pivot
        const engine::Rect reach{item.dst.x - pad, item.dst.y - pad, item.dst.w + 2 * pad, item.dst.h + 2 * pad};
        if (!view.overlaps(reach)) continue;
        out.emplace_back(item.src_x, item.src_y, item.dst.x, item.dst.y, item.dst.w, item.dst.h, item.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(DrawCulling, NothingThatShowsIsSkipped) {
    TestWorld w;
    game::Game& g = w.start();
    hold_clock(w, 1110);  // dusk: lights, flames
    int i = 0;
    for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
        const game::Family f = kind.family;
        if (f != game::Family::Creature && f != game::Family::Nature && f != game::Family::Building) continue;
        w.spawn(kind.name, -520.0 + 37.0 * i++, 448.0);
    }
    w.spawn("Special_Bomb", 700, 300);
    w.frames(90);
    const engine::Rect views[] = {
        {-560, 0, 2160, 600},  // the whole strip
        {300, 250, 200, 150},  // zoomed in
        {1500, 300, 400, 300}, // the right edge and beyond
        {-2000, 0, 1000, 600}, // nothing there
    };
    for (const engine::Rect& view : views) {
        const std::vector<Key> all = shown(g, view, false);
        EXPECT_EQ(shown(g, view, true), all) << "view at x " << view.x << ", " << all.size() << " items";
    }
}

}  // namespace
}  // namespace sprout::testing
