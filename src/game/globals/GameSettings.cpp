/*
 * Builds the settings in layers: the compiled-in defaults, then whichever texts the settings file
 * supplies. A missing file is passed over silently, while one that is not a JSON object costs a
 * log line and leaves the defaults. Addresses are checked when opened, not when loaded.
 */
#include "game/globals/GameSettings.hpp"

#include <nlohmann/json.hpp>

#include "game/globals/ErrorLog.hpp"
#include "game/globals/GlobalData.hpp"

namespace sprout::game {

namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The target already holds its default, so an early return keeps it. A missing key is silent; a
// wrong type is logged.
void take_text(const Json& file, std::string_view key, std::string& into, ErrorLog& log) {
    const auto it = file.find(key);
    if (it == file.end()) return;
    if (!it->is_string()) {
        log.write("Setting '" + std::string(key) + "' is not a text; kept the default");
        return;
    }
    into = it->get<std::string>();
}

}  // namespace

GameSettings GameSettings::defaults() {
    GameSettings s;
    // The order must match WebPage and kPageKeys, because page and load go by position.
    s.pages = {
        "https://play.google.com/store/apps/details?id=games.sproutstudio.sprout",
        "https://play.google.com/store/apps/details?id=games.sproutstudio.pebbles",
        "https://sproutstudio.games/",
        "https://twitter.com/sproutstudio_games",
        "https://www.instagram.com/sproutstudio_games/",
        "https://discord.gg/sproutstudio",
    };
    // The service's public rewarded-video test unit, and the game's own.
    s.ad_unit_test = "ca-app-pub-3940256099942544/5224354917";
    s.ad_unit_live = "ca-app-pub-0000000000000000/0000000000";
    return s;
}

GameSettings GameSettings::load(engine::FileOps& files, const std::string& data_dir, ErrorLog& log) {
    GameSettings s = defaults();
    const std::string path = engine::join_path(data_dir, kSettingsFile);
    if (!files.exists(path)) return s;
    const std::optional<std::string> text = files.read_all(path, kMaxSettingsBytes);
    // No text gives a null value and refused text a discarded one; neither is an object, so one
    // test catches both.
    const Json file = text ? parse_limited(*text, kMaxSaveDepth) : Json();
    if (!file.is_object()) {
        log.write("Unreadable settings file " + path + "; kept the defaults");
        return s;
    }
    for (std::size_t i = 0; i < kPageKeys.size(); ++i) take_text(file, kPageKeys[i], s.pages[i], log);
    take_text(file, "ad_unit_test", s.ad_unit_test, log);
    take_text(file, "ad_unit_live", s.ad_unit_live, log);
    return s;
}

bool is_https_address(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Something must follow the scheme, and the match is case-sensitive.
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
    // Nothing the system could read as a second argument or a line of its own.
    for (const char c : url) {
        // The cast keeps bytes from 0x80 up, negative where char is signed, from passing as
        // control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool open_address(engine::SystemInfo& system, std::string_view url, ErrorLog& log) {
    if (!is_https_address(url)) {
        // Cut to 200 bytes and stripped of control characters, so the refusal stays one short log
        // line.
        std::string shown(url.substr(0, 200));
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        }
        log.write("Refused to open '" + shown + "': not an https:// address");
        return false;
    }
    system.open_url(url);
    return true;
}

}  // namespace sprout::game
