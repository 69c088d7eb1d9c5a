/*
 * Looks names up in the borrowed sheet; reported_ remembers the missing ones, so that drawing
 * every frame logs each once.
 */
#include "game/globals/GlobalTexture.hpp"

#include "game/globals/ErrorLog.hpp"

namespace sprout::game {

engine::SheetImage GlobalTexture::get(std::string_view name) {
    const engine::SheetImage image{sheet_, sheet_->find_sprite(name)};
    if (!image && reported_.try_emplace(std::string(name), true).second) {
        log_->write("Missing image " + std::string(name));
    }
    return image;
}

}  // namespace sprout::game
