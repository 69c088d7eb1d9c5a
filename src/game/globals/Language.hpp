#pragma once
// The languages the game speaks, and which one a player gets: the one asked
// for, else the first of the system's preferences that the game speaks,
// else English.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sprout::game {

inline constexpr std::array<std::string_view, 5> kLanguages = {"en", "de", "fr", "es", "ru"};
inline constexpr std::string_view kFallbackLanguage = "en";

bool is_spoken(std::string_view code);
// "de_AT", "pt-BR", "RU" -> "de", "pt", "ru".
std::string language_part(std::string_view locale);
std::string choose_language(const std::optional<std::string>& asked, const std::vector<std::string>& preferred);

}  // namespace sprout::game
