#pragma once
// The interface images, asked for by name ("menu_water", "menu_actived").
// An image the art does not have is one line on the log and draws nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/Control.hpp"

namespace sprout::game {

class ErrorLog;

class GlobalTexture {
public:
    GlobalTexture(const engine::SpriteSheetData& sheet, ErrorLog& log) : sheet_(&sheet), log_(&log) {}

    engine::SheetImage get(std::string_view name);

private:
    const engine::SpriteSheetData* sheet_;
    ErrorLog* log_;
    std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace sprout::game
