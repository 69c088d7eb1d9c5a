#include "engine/SpriteSheet.hpp"

#include <algorithm>

namespace sprout::engine {

// artc emits the sprites sorted by name.
const SpriteData* SpriteSheetData::find_sprite(std::string_view name) const {
    const auto it = std::lower_bound(sprites.begin(), sprites.end(), name,
                                     [](const SpriteData& s, std::string_view n) { return s.name < n; });
    if (it == sprites.end() || it->name != name) return nullptr;
    return &*it;
}

// A sprite has a handful of clips; a scan beats any index.
const ClipData* SpriteSheetData::find_clip(const SpriteData& sprite, std::string_view clip) const {
    for (const ClipData& c : clips.subspan(sprite.first_clip, sprite.clip_count))
        if (c.name == clip) return &c;
    return nullptr;
}

}  // namespace sprout::engine
