/*
 * Cuts each locale down to its lower-case language part and looks that up in kLanguages, so
 * "de_CH" and "DE" both count as "de".
 */
#include "game/globals/Language.hpp"

#include <algorithm>

namespace sprout::game {

bool is_spoken(std::string_view code) {
    return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

std::string language_part(std::string_view locale) {
    // Without a separator, find_first_of gives npos and substr takes the whole text; "_DE" gives
    // an empty code.
    std::string out(locale.substr(0, locale.find_first_of("_-.@")));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string choose_language(const std::optional<std::string>& asked, const std::vector<std::string>& preferred) {
    if (asked && is_spoken(language_part(*asked))) return language_part(*asked);
    for (const std::string& locale : preferred) {
        const std::string code = language_part(locale);
        if (is_spoken(code)) return code;
    }
    return std::string(kFallbackLanguage);
}

}  // namespace sprout::game
