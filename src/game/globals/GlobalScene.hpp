#pragma once
// The catalogue of the 72 kinds, in catalogue order, and the making of a
// copy of a kind's prototype: a ready object of the family's behaviour class
// with its sprite, clips, areas, timers, lights and emitters.

#include <memory>
#include <span>
#include <string_view>

#include "engine/SpriteSheet.hpp"
#include "game/globals/KindInfo.hpp"

namespace sprout::game {

class Game;
class Thing;

class GlobalScene {
public:
    explicit GlobalScene(const engine::SpriteSheetData& sheet) : sheet_(&sheet) {}

    static std::span<const KindInfo> kinds();
    static const KindInfo* find(std::string_view kind_name);
    static const KindInfo* find_entry(std::string_view entry);

    // A copy of the prototype, named by its kind name until the spawner names it.
    std::unique_ptr<Thing> instance(Game& game, const KindInfo& kind) const;
    const engine::SpriteSheetData& sheet() const { return *sheet_; }

private:
    const engine::SpriteSheetData* sheet_;
};

}  // namespace sprout::game
