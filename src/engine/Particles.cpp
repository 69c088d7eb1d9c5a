/*
 * Runs a pool of short-lived particles and draws them as sprites or plain squares. Each processing
 * call first ages and moves the living ones, then spawns those now due in the current round, so a
 * new particle first moves on the next call. Positions are kept relative to the emitter, so live
 * particles follow it when it moves. Dead particles stay in the pool as slots for later spawns.
 */
#include "engine/Particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sprout::engine {

ParticleEmitter::ParticleEmitter(std::string name, ParticleSettings s, const SpriteSheetData* sheet,
                                 const SpriteData* image)
    : CanvasItem(std::move(name)), settings(s), sheet_(sheet), image_(image) {
    set_processing(true);
}

void ParticleEmitter::set_emitting(bool on) {
    // Switching on while already on leaves the round as it is; particles alive from before live on
    // either way.
    if (on && !emitting_) {
        clock_ = 0;
        spawned_in_round_ = 0;
    }
    emitting_ = on;
}

void ParticleEmitter::restart() {
    particles_.clear();
    // Off first, or set_emitting would see no change and keep the old clock and count.
    emitting_ = false;
    set_emitting(true);
}

std::size_t ParticleEmitter::alive_count() const {
    return static_cast<std::size_t>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleEmitter::spawn_one() {
    Particle* slot = nullptr;
    for (auto& p : particles_) {
        if (!p.alive) {
            slot = &p;
            break;
        }
    }
    // The pool grows only when no slot is dead, so a reused slot must have every field set again
    // below.
    if (!slot) slot = &particles_.emplace_back();
    const auto& s = settings;
    const double angle = (s.direction_deg + random_.randf_range(-s.spread_deg, s.spread_deg)) * std::numbers::pi / 180.0;
    const double speed = random_.randf_range(s.speed_min, s.speed_max);
    slot->pos = {random_.randf_range(-s.emission_extent.x, s.emission_extent.x),
                 random_.randf_range(-s.emission_extent.y, s.emission_extent.y)};
    slot->vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    slot->age = 0;
    slot->life = s.lifetime * random_.randf_range(0.75, 1.0);
    slot->alive = true;
}

void ParticleEmitter::_process(double dt) {
    const auto& s = settings;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        p.vel += s.gravity * dt;
        // The floor of zero keeps a large damping * dt from reversing the velocity.
        p.vel = p.vel * std::max(0.0, 1.0 - s.damping * dt);
        p.pos += p.vel * dt;
    }
    if (!emitting_ || s.amount <= 0 || s.lifetime <= 0) return;
    clock_ += dt;
    const double window = s.lifetime * (1.0 - std::clamp(s.explosiveness, 0.0, 1.0));
    // With amount 8, lifetime 2 and explosiveness 0.5 the window is 1, so at clock 0.25 floor(2) +
    // 1 = 3 are due. Explosiveness 1 makes the window 0 and the whole amount due at once.
    const int due = window <= 0 ? s.amount : std::min(s.amount, static_cast<int>(std::floor(clock_ / window * s.amount)) + 1);
    while (spawned_in_round_ < due) {
        spawn_one();
        ++spawned_in_round_;
    }
    if (clock_ < s.lifetime) return;
    if (s.one_shot) {
        // Only spawning stops; the loop above still runs the living particles to their end.
        emitting_ = false;
        return;
    }
    // Keeps the time past the round's end, so rounds don't drift.
    clock_ -= s.lifetime;
    spawned_in_round_ = 0;
}

void ParticleEmitter::draw(DrawContext& ctx) const {
    const Vec2 origin = global_position();
    const auto& s = settings;
    for (const auto& p : particles_) {
        if (!p.alive) continue;
        // Runs from 0 at birth towards 1 at death, blending scale and alpha.
        const double t = p.life > 0 ? p.age / p.life : 1.0;
        const double scale = s.scale_start + (s.scale_end - s.scale_start) * t;
        const double alpha = s.alpha_start + (s.alpha_end - s.alpha_start) * t;
        DrawItem& item = ctx.out.push();
        item.space = ctx.space;
        item.layer = ctx.layer;
        Color c = s.color * modulate;
        c.a *= alpha;
        item.color = c;
        if (sheet_ && image_ && image_->image_count > 0) {
            const ImageData& img = sheet_->images[image_->first_image];
            const double w = img.w * s.world_units_per_pixel * scale;
            const double h = img.h * s.world_units_per_pixel * scale;
            item.kind = DrawKind::Image;
            item.src_x = img.x;
            item.src_y = img.y;
            item.src_w = img.w;
            item.src_h = img.h;
            item.dst = {origin.x + p.pos.x - w / 2, origin.y + p.pos.y - h / 2, w, h};
        } else {
            const double size = 3.0 * scale;
            item.kind = DrawKind::Rect;
            item.dst = {origin.x + p.pos.x - size / 2, origin.y + p.pos.y - size / 2, size, size};
        }
        item.pivot = {item.dst.w / 2, item.dst.h / 2};
    }
}

}  // namespace sprout::engine
