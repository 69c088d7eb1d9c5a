#pragma once
// A particle emitter: `amount` particles, each living `lifetime` seconds of
// game time, spawned evenly over one lifetime (or all at once with
// explosiveness 1). one_shot emitters stop after one round. Deterministic:
// every emitter draws from its own seeded generator.

#include <vector>

#include "engine/CanvasItem.hpp"
#include "engine/Random.hpp"
#include "engine/SpriteSheet.hpp"

namespace sprout::engine {

struct ParticleSettings {
    int amount = 16;
    double lifetime = 1.0;
    bool one_shot = false;
    double explosiveness = 0.0;  // 0: spread over the lifetime, 1: all at once
    Vec2 emission_extent{4, 4};  // half size of the spawn box
    double direction_deg = -90;  // up
    double spread_deg = 45;
    double speed_min = 20, speed_max = 40;
    Vec2 gravity{0, 0};
    double damping = 0;          // fraction of velocity lost per second
    double scale_start = 1, scale_end = 1;
    double alpha_start = 1, alpha_end = 0;
    Color color = kWhite;
    double world_units_per_pixel = 2.0;
};

class ParticleEmitter : public CanvasItem {
public:
    ParticleEmitter(std::string name, ParticleSettings settings, const SpriteSheetData* sheet,
                    const SpriteData* image);

    ParticleSettings settings;
    bool emitting() const { return emitting_; }
    void set_emitting(bool on);
    void restart();  // clears every particle and starts a new round
    void seed(std::uint64_t s) { random_.seed(s); }
    std::size_t alive_count() const;

    void draw(DrawContext& ctx) const override;

protected:
    void _process(double dt) override;

private:
    struct Particle {
        Vec2 pos, vel;
        double age = 0, life = 0;
        bool alive = false;
    };
    void spawn_one();

    const SpriteSheetData* sheet_;
    const SpriteData* image_;
    Random random_;
    std::vector<Particle> particles_;
    double clock_ = 0;        // time into the current round
    int spawned_in_round_ = 0;
    bool emitting_ = false;
};

}  // namespace sprout::engine
