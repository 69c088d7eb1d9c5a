// The clips every sprite can be asked for, and how a clip plays over time.

#include <algorithm>
#include <cmath>

#include "art.hpp"

namespace artc {

float Clip::length() const {
    float total = 0;
    for (const Key& key : keys) total += key.seconds;
    return total;
}

namespace {

// The image the generated clips show: Idle's first, else the first drawn one
// (a night-light layer is never shown on its own).
int base_image(const Sprite& sprite) {
    if (const Clip* idle = sprite.find_clip("Idle")) return idle->keys.front().image;
    for (std::size_t i = 0; i < sprite.images.size(); ++i)
        if (sprite.images[i].name != "lights") return static_cast<int>(i);
    return 0;
}

Key still(int image, float seconds) {
    Key key;
    key.image = image;
    key.seconds = seconds;
    return key;
}

Key squash(int image, float seconds, float sx, float sy) {
    Key key = still(image, seconds);
    key.sx = sx;
    key.sy = sy;
    return key;
}

Key flashed(int image, float seconds, float flash) {
    Key key = still(image, seconds);
    key.flash = flash;
    return key;
}

Key fallen(int image, float seconds, float rot, float alpha) {
    Key key = still(image, seconds);
    key.rot = rot;
    key.alpha = alpha;
    return key;
}

// No key lasts zero seconds, so a player that divides by a key's time never
// sees one; the last key of a smooth `once` clip is where it comes to rest.
Clip spawn_clip(int image) {
    return {"Spawn", false, true,
            {squash(image, 0.2f, 1.4f, 0.2f), squash(image, 0.15f, 0.9f, 1.15f), squash(image, 0.1f, 1, 1)}, 0};
}

Clip damage_clip(int image) {
    return {"Damage", false, false,
            {flashed(image, 0.075f, 1), flashed(image, 0.075f, 0), flashed(image, 0.075f, 1),
             flashed(image, 0.075f, 0)},
            0};
}

// Tips over in the first half, fades in the second. Sprites face left; the
// renderer mirrors the rotation along with the image.
Clip death_clip(int image) {
    return {"Death", false, true,
            {fallen(image, 0.6f, 0, 1), fallen(image, 0.5f, 90, 1), fallen(image, 0.1f, 90, 0)}, 0};
}

Clip idle_clip(int image) { return {"Idle", true, false, {still(image, 1)}, 0}; }

}  // namespace

void add_default_clips(Sprite& sprite) {
    using Maker = Clip (*)(int);
    struct Default {
        const char* name;
        Maker make;
    };
    static constexpr Default kDefaults[] = {
        {"Spawn", spawn_clip}, {"Damage", damage_clip}, {"Death", death_clip}, {"Idle", idle_clip}};
    const int image = base_image(sprite);
    for (const Default& d : kDefaults)
        if (!sprite.find_clip(d.name)) sprite.clips.push_back(d.make(image));
}

namespace {

Pose pose_of(const Key& key) {
    return {key.image, key.dx, key.dy, key.rot, key.sx, key.sy, key.alpha, key.flash};
}

float mix(float a, float b, float f) { return a + (b - a) * f; }

Pose between(const Key& from, const Key& to, float f) {
    return {from.image,         mix(from.dx, to.dx, f),       mix(from.dy, to.dy, f),
            mix(from.rot, to.rot, f), mix(from.sx, to.sx, f), mix(from.sy, to.sy, f),
            mix(from.alpha, to.alpha, f), mix(from.flash, to.flash, f)};
}

}  // namespace

Pose sample_clip(const Clip& clip, float t) {
    if (clip.keys.empty()) return {};
    const float length = clip.length();
    if (clip.loop) {
        t = std::fmod(t, length);
        if (t < 0) t += length;
    } else if (t >= length) {
        return pose_of(clip.keys.back());
    }
    t = std::max(t, 0.0f);
    const std::size_t n = clip.keys.size();
    float start = 0;
    std::size_t i = 0;
    while (i + 1 < n && t >= start + clip.keys[i].seconds) start += clip.keys[i++].seconds;
    const Key& key = clip.keys[i];
    if (!clip.smooth) return pose_of(key);
    const Key& next = clip.loop ? clip.keys[(i + 1) % n] : clip.keys[std::min(i + 1, n - 1)];
    return between(key, next, std::min((t - start) / key.seconds, 1.0f));
}

}  // namespace artc
