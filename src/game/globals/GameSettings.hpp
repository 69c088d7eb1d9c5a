#pragma once
// The program's settings: the six web addresses and the two advert units.
// Compiled-in defaults; "settings.json" in the user data folder may replace
// any of them. That file is outside input: only https:// addresses are ever
// opened, and a value of the wrong type keeps the default.

#include <array>
#include <string>
#include <string_view>

#include "engine/FileStore.hpp"
#include "engine/Platform.hpp"

namespace sprout::game {

class ErrorLog;

inline constexpr const char* kSettingsFile = "settings.json";

enum class WebPage { store, news_store, website, twitter, instagram, discord };

struct GameSettings {
    std::array<std::string, 6> pages;
    std::string ad_unit_test;
    std::string ad_unit_live;

    static GameSettings defaults();
    // The defaults, with whatever the folder's settings file sets.
    static GameSettings load(engine::FileOps& files, const std::string& data_dir, ErrorLog& log);

    const std::string& page(WebPage p) const { return pages[static_cast<std::size_t>(p)]; }
};

// The key of each page in the settings file, in WebPage order.
inline constexpr std::array<std::string_view, 6> kPageKeys = {"store_page", "news_store_page", "website",
                                                             "twitter", "instagram", "discord"};

bool is_https_address(std::string_view url);

// Hands the address to the system unless it is not https://, which is
// refused with one log line. True when it was handed over.
bool open_address(engine::SystemInfo& system, std::string_view url, ErrorLog& log);

}  // namespace sprout::game
