// Drawing through SDL's software renderer into memory.
//
// draw_ours / draw_floor: the draw list of a village of 1,000 things, all in
// view at the start camera, through our backend, against a plain loop of
// SDL_RenderCopyF over the same sprites (source and destination computed
// before the clock starts: the bunnymark floor).
//
// draw_world/N: the whole drawing of a frame (collecting the list from the
// tree with culling, then the backend) for a world of 10,000 things of which
// about 1,000 are in view, against a world of only those 1,000.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Offscreen.hpp"
#include "Worlds.hpp"
#include "app/GameView.hpp"
#include "game/scenes/Camera.hpp"
#include "engine/CanvasItem.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::bench {
namespace {

Offscreen& screen() { return shared_screen(); }

engine::CameraView start_camera(game::Game& g) { return g.camera().view(game::kDefaultViewWidth, game::kViewHeight); }

struct ThingsList {
    BenchWorld world;
    engine::DrawList list;
    engine::CameraView camera;
};

// The village's things only: the sprites both sides draw.
ThingsList& things_list() {
    static std::unique_ptr<ThingsList> t;
    if (!t) {
        t = std::make_unique<ThingsList>();
        t->world.start();
        t->world.populate({.things = 1000, .settle = false});
        t->world.frames(kWarmFrames);
        t->camera = start_camera(t->world.game());
        engine::DrawContext ctx{t->list, engine::DrawSpace::World, 0, t->camera.visible_world(), true};
        engine::collect_draw(*t->world.game().world.things, ctx);
    }
    return *t;
}

void draw_ours(benchmark::State& state) {
    ThingsList& t = things_list();
    Offscreen& s = screen();
    for (auto _ : state) {
        s.clear();
        s.backend().draw(t.list, t.camera, kOutHeight);
        s.finish();
    }
    state.counters["items"] = static_cast<double>(t.list.size());
}
BENCHMARK(draw_ours)->Repetitions(3)->Unit(benchmark::kMillisecond);

void draw_floor(benchmark::State& state) {
    ThingsList& t = things_list();
    Offscreen& s = screen();
    // The backend's own mapping: view units times the pixels per unit.
    const double scale = static_cast<double>(kOutHeight) / t.camera.view_height;
    const double unit = scale / t.camera.zoom;
    std::vector<SDL_Rect> src;
    std::vector<SDL_FRect> dst;
    for (const engine::DrawItem& item : t.list.items()) {
        if (item.kind != engine::DrawKind::Image) continue;
        const engine::Vec2 v = t.camera.world_to_view({item.dst.x, item.dst.y});
        src.push_back({item.src_x, item.src_y, item.src_w, item.src_h});
        dst.push_back({static_cast<float>(v.x * scale), static_cast<float>(v.y * scale),
                       static_cast<float>(item.dst.w * unit), static_cast<float>(item.dst.h * unit)});
    }
    for (auto _ : state) {
        s.clear();
        for (std::size_t i = 0; i < src.size(); ++i) SDL_RenderCopyF(s.renderer(), s.atlas(), &src[i], &dst[i]);
        s.finish();
    }
    state.counters["items"] = static_cast<double>(src.size());
}
BENCHMARK(draw_floor)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A village of 10,000 on the one strip; the start camera sees part of it.
constexpr Village kWideVillage{.things = 10000, .settle = false};

struct Drawn {
    BenchWorld world;
    app::GameView view;
};

Drawn& drawn_world(int things) {
    static std::unique_ptr<Drawn> worlds[2];
    auto& w = worlds[things == 10000 ? 1 : 0];
    if (!w) {
        w = std::make_unique<Drawn>();
        w->world.start();
        if (things == 10000) {
            w->world.populate(kWideVillage);
        } else {
            // The things of the wide village that the camera sees, give or
            // take the widest sprite.
            const engine::Rect seen = start_camera(w->world.game()).visible_world();
            w->world.populate_window(kWideVillage, seen.left() - 100.0, seen.right() + 100.0);
        }
    }
    return *w;
}

void draw_world(benchmark::State& state) {
    Drawn& d = drawn_world(static_cast<int>(state.range(0)));
    Offscreen& s = screen();
    std::size_t items = 0;
    for (auto _ : state) {
        const engine::DrawList& list = d.view.collect(d.world.game(), game::kDefaultViewWidth);
        s.clear();
        s.backend().draw(list, d.view.camera(), kOutHeight);
        s.finish();
        items = list.size();
    }
    state.counters["things"] = static_cast<double>(d.world.thing_count());
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(draw_world)->Arg(10000)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench
