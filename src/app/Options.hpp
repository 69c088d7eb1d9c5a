#pragma once
// Command-line options. All of them are additions for tests and tools:
// without any the game opens its window and plays as usual.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.hpp"
#include "platform/sdl/RendererChoice.hpp"

namespace sprout::app {

struct Options {
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::string> data_dir;
    std::optional<engine::LocalTime> clock;
    std::optional<std::string> platform;
    std::optional<std::uint64_t> seed;
    bool frame_stats = false;  // print the frame times on exit
    std::optional<std::string> lang;  // a language code: en, de, fr, es, ru
    std::optional<std::pair<int, int>> window_size;  // pixels, WxH
    platform::RendererChoice renderer = platform::RendererChoice::automatic;
};

struct OptionsResult {
    std::optional<Options> options;
    std::string error;  // why parsing failed
    bool help = false;
    bool version = false;
    bool list_kinds = false;  // the kind names a script may spawn
    std::vector<std::string> warnings;  // one line each; the game goes on
};

// The system names the game knows for --platform.
inline constexpr const char* kPlatforms[] = {"Linux", "Android", "Windows", "Mac OS X", "iOS", "Emscripten"};

OptionsResult parse_options(const std::vector<std::string>& args);

// Names as a message lists them: "a, b, c".
template <class Names>
std::string comma_list(const Names& names) {
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += ", ";
        out += std::string_view(name);
    }
    return out;
}
std::optional<engine::LocalTime> parse_clock(const std::string& text);

inline constexpr const char* kUsage =
    "usage: sprout [--headless --script FILE|-] [--script FILE|-] [--data-dir DIR]\n"
    "              [--clock HH:MM:SS] [--platform NAME] [--seed N] [--lang CODE]\n"
    "              [--window-size WxH] [--frame-stats] [--renderer auto|gpu|software]\n"
    "              [--help] [--version] [--list-kinds]\n";

// --help: every option, the keys, the save's place and the driver's commands.
extern const char* const kHelp;

}  // namespace sprout::app
