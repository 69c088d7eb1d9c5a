#pragma once
// The catalogue of the 72 kinds, gathered from their families' rows in
// catalogue order, and the making of a copy of a kind's prototype: an
// object of the family's behaviour class with the parts its row names.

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

    // A copy of the prototype, named by its kind name until the spawner names it.
    std::unique_ptr<Thing> instance(Game& game, const KindInfo& kind) const;
    const engine::SpriteSheetData& sheet() const { return *sheet_; }

private:
    const engine::SpriteSheetData* sheet_;
};

}  // namespace sprout::game
