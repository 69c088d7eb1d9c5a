/*
 * Parses the command line into an OptionsResult. parse_options goes through the arguments once,
 * left to right, and ends in one of three ways: a request such as --help sets its flag and returns
 * at once, a bad argument sets error and returns, or the loop completes and options is filled. The
 * number, clock and renderer helpers return an empty optional for bad text, and parse_options
 * words the message.
 */
#include "app/Options.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

#include "game/globals/GlobalString.hpp"

namespace sprout::app {

namespace {

// from_chars stops at the first character it can't use, so ptr must reach the end: with max 59,
// "59" passes while "5a" and "60" don't. Text too large for an int fails through ec.
std::optional<int> small_number(std::string_view text, int max) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || text.empty() || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

template <class Names>
bool listed(const Names& names, std::string_view name) {
    return std::any_of(std::begin(names), std::end(names), [&](const auto& n) { return std::string_view(n) == name; });
}

constexpr std::pair<std::string_view, platform::RendererChoice> kRenderers[] = {
    {"auto", platform::RendererChoice::automatic},
    {"gpu", platform::RendererChoice::gpu},
    {"software", platform::RendererChoice::software}};

std::optional<platform::RendererChoice> renderer_named(std::string_view name) {
    for (const auto& [text, choice] : kRenderers) {
        if (text == name) return choice;
    }
    return std::nullopt;
}

}  // namespace

// For "9:05:30" a is 1 and b is 4, giving 9, 5 and 30; a leading zero isn't needed. A further
// colon lands in the seconds' text and makes it fail, as does an empty field.
std::optional<engine::LocalTime> parse_clock(const std::string& text) {
    const std::size_t a = text.find(':');
    const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) return std::nullopt;
    const std::string_view s = text;
    const auto h = small_number(s.substr(0, a), 23);
    const auto m = small_number(s.substr(a + 1, b - a - 1), 59);
    const auto sec = small_number(s.substr(b + 1), 59);
    if (!h || !m || !sec) return std::nullopt;
    return engine::LocalTime{*h, *m, *sec};
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    OptionsResult result;
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        if (arg == "--version") {
            result.version = true;
            return result;
        }
        if (arg == "--list-kinds") {
            result.list_kinds = true;
            return result;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--frame-stats") {
            o.frame_stats = true;
            continue;
        }
        // A new option with a value needs its name here and a branch below; named only here, it
        // would swallow its value and do nothing.
        const bool takes_value = arg == "--script" || arg == "--data-dir" || arg == "--clock" ||
                                 arg == "--platform" || arg == "--seed" || arg == "--lang" ||
                                 arg == "--window-size" || arg == "--renderer";
        if (!takes_value) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        // "--lang --headless" is a forgotten value, not a language.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
            result.error = "'" + arg + "' needs a value";
            return result;
        }
        // The increment steps past the value so the loop doesn't read it as an option. A single
        // dash passes the test above, which lets --script take "-".
        const std::string& value = args[++i];
        if (arg == "--platform" && !listed(kPlatforms, value)) {
            result.error = "unknown --platform '" + value + "' (known: " + comma_list(kPlatforms) + ")";
            return result;
        }
        // Unlike a bad platform, a bad language doesn't stop the parse, and the code is still
        // stored in o.lang.
        if (arg == "--lang" && !listed(game::GlobalString::languages(), value)) {
            result.warnings.push_back("unknown --lang '" + value + "' (known: " +
                                      comma_list(game::GlobalString::languages()) +
                                      "); playing in English");
        }
        if (arg == "--script") o.script = value;
        if (arg == "--data-dir") o.data_dir = value;
        if (arg == "--platform") o.platform = value;
        if (arg == "--lang") o.lang = value;
        if (arg == "--window-size") {
            const std::string_view v = value;
            const std::size_t x = v.find('x');
            // The split is at the first x, so "800x600x2" leaves "600x2" for the height and fails.
            const auto w = x == v.npos ? std::nullopt : small_number(v.substr(0, x), 8192);
            const auto h = x == v.npos ? std::nullopt : small_number(v.substr(x + 1), 8192);
            if (!w || !h || *w < 64 || *h < 64) {
                result.error = "bad --window-size '" + value + "' (want WxH)";
                return result;
            }
            o.window_size = std::pair{*w, *h};
        }
        if (arg == "--renderer") {
            const auto choice = renderer_named(value);
            if (!choice) {
                result.error = "bad --renderer '" + value + "' (want auto, gpu or software)";
                return result;
            }
            o.renderer = *choice;
        }
        if (arg == "--clock") {
            o.clock = parse_clock(value);
            if (!o.clock) {
                result.error = "bad --clock '" + value + "' (want HH:MM:SS)";
                return result;
            }
        }
        if (arg == "--seed") {
            // The seed may use the full unsigned 64-bit range; a minus sign or a number above that
            // range is rejected.
            std::uint64_t seed = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc{} || ptr != value.data() + value.size() || value.empty()) {
                result.error = "bad --seed '" + value + "'";
                return result;
            }
            o.seed = seed;
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (o.headless && !o.script) {
        result.error = "--headless needs --script";
        return result;
    }
    result.options = o;
    return result;
}

}  // namespace sprout::app
