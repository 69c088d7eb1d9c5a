// Particle emitters: particles live for the emitter's lifetime, a one-shot
// emitter empties after its round, and a seed fixes every particle.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/CanvasItem.hpp"
#include "engine/Particles.hpp"
#include "engine/SceneTree.hpp"

namespace {

using namespace sprout::engine;

// One step is 1/60 s, so the 0.5 s lifetime set by burst() spans 30 frames. The frame counts below
// rest on both numbers and change with them.
constexpr double kFrame = 1.0 / 60.0;

ParticleSettings burst(double explosiveness, bool one_shot) {
    ParticleSettings s;
    s.amount = 12;
    s.lifetime = 0.5;
    s.one_shot = one_shot;
    s.explosiveness = explosiveness;
    s.gravity = {0, 40};
    return s;
}

TEST(Particles, AOneShotEmitterHasNoLiveParticlesOnceItsLastParticleHasLived) {
    struct Case {
        double explosiveness;
        int empty_by_frame;  // the last particle is born at most one lifetime in
    };
    // Births spread over lifetime × (1 − explosiveness), the last particle may then live a full
    // lifetime, and two frames are slack. For 0.5 that is 15 + 30 + 2 = 47 frames, for 0.0 it is
    // 30 + 30 + 2 = 62.
    const Case cases[] = {{1.0, 32}, {0.0, 62}, {0.5, 47}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.explosiveness);
        SceneTree tree;
        auto* e = tree.root().add(std::make_unique<ParticleEmitter>("Dust", burst(c.explosiveness, true), nullptr, nullptr));
        e->seed(3);
        e->set_emitting(true);
        // The peak proves that particles appeared; an emitter that never fired would also end at
        // zero.
        std::size_t most = 0;
        for (int f = 1; f <= c.empty_by_frame; ++f) {
            tree.run_frame(kFrame, 1);
            most = std::max(most, e->alive_count());
            if (f == 1 && c.explosiveness == 1.0) {
                EXPECT_EQ(e->alive_count(), 12u);  // all at once
            }
        }
        EXPECT_GT(most, 0u);
        EXPECT_LE(most, 12u);
        EXPECT_EQ(e->alive_count(), 0u);
        EXPECT_FALSE(e->emitting());
        for (int f = 0; f < 300; ++f) {
            tree.run_frame(kFrame, 1);
            ASSERT_EQ(e->alive_count(), 0u);
        }

        // A restart is one more round.
        e->restart();
        tree.run_frame(kFrame, 1);
        EXPECT_GT(e->alive_count(), 0u);
    }
}

TEST(Particles, AnExplosiveBurstLivesNoLongerThanOneLifetime) {
    SceneTree tree;
    auto* e = tree.root().add(std::make_unique<ParticleEmitter>("Dust", burst(1.0, true), nullptr, nullptr));
    e->set_emitting(true);
    // Lives are drawn from 75 % to 100 % of the lifetime (0.375 to 0.5 s).
    for (int f = 0; f < 23; ++f) tree.run_frame(kFrame, 1);
    // 23 frames are 0.383 s, just past the shortest life of 0.375 s. All 12 can still be alive
    // because they appear during the first frame, which leaves 22 frames of age, 0.367 s.
    EXPECT_EQ(e->alive_count(), 12u);
    for (int f = 0; f < 9; ++f) tree.run_frame(kFrame, 1);  // 0.5 s after birth, and a frame
    EXPECT_EQ(e->alive_count(), 0u);
}

TEST(Particles, ARepeatingEmitterKeepsEmitting) {
    SceneTree tree;
    auto* e = tree.root().add(std::make_unique<ParticleEmitter>("Smoke", burst(0.0, false), nullptr, nullptr));
    e->set_emitting(true);
    for (int f = 0; f < 600; ++f) {
        tree.run_frame(kFrame, 1);
        // With births spread out, the first frame may end with nothing alive, so the check starts
        // at the second.
        if (f > 0) {
            ASSERT_GT(e->alive_count(), 0u) << "frame " << f;
        }
    }
    e->set_emitting(false);
    // 31 frames are 0.517 s, longer than the longest life, so a particle still alive would have
    // been born after the stop.
    for (int f = 0; f < 31; ++f) tree.run_frame(kFrame, 1);
    EXPECT_EQ(e->alive_count(), 0u);
}

std::vector<DrawItem> frame_of(const ParticleEmitter& e) {
    DrawList list;
    DrawContext ctx{list};
    collect_draw(e, ctx);
    return list.items();
}

// Compares in list order and looks at dst and color alone; other differences between draw items go
// unnoticed.
bool same(const std::vector<DrawItem>& l, const std::vector<DrawItem>& r) {
    if (l.size() != r.size()) return false;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (!(l[i].dst == r[i].dst) || !(l[i].color == r[i].color)) return false;
    }
    return true;
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    SceneTree tree;
    std::vector<ParticleEmitter*> emitters;
    for (std::uint64_t seed : {42u, 42u, 43u}) {
        auto* e = tree.root().add(std::make_unique<ParticleEmitter>("Sparks", burst(0.3, false), nullptr, nullptr));
        e->position = {100, 300};
        e->seed(seed);
        e->set_emitting(true);
        emitters.push_back(e);
    }
    bool ever_differs = false;
    for (int f = 0; f < 45; ++f) {
        tree.run_frame(kFrame, 1);
        const auto a = frame_of(*emitters[0]);
        // Two empty lists compare equal, so an empty frame would prove nothing about the seed.
        ASSERT_FALSE(a.empty());
        ASSERT_TRUE(same(a, frame_of(*emitters[1]))) << "frame " << f;
        // One differing frame is enough for seed 43.
        ever_differs = ever_differs || !same(a, frame_of(*emitters[2]));
    }
    EXPECT_TRUE(ever_differs);
}

}  // namespace
