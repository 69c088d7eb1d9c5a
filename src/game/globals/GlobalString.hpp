#pragma once
// Every text the player sees is a key ("DESC_SAVED"); this table turns keys
// into the chosen language's text. One file per language,
// translations/<code>.csv: a "key,text" header, then one KEY,text row per
// key, a text with a comma or a quote in double quotes ("" for a quote).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileStore.hpp"

namespace sprout::game {

class ErrorLog;

using TextTable = std::map<std::string, std::string, std::less<>>;

class GlobalString {
public:
    explicit GlobalString(ErrorLog& log) : log_(&log) {}

    static constexpr std::string_view kFallback = "en";
    static const std::vector<std::string_view>& languages();

    // The language to show: the one asked for (English when no table has
    // that code), else the first of the
    // system's preferred locales ("de_CH" -> "de") that has a table, else
    // English.
    static std::string choose(std::string_view asked, const std::vector<std::string>& preferred);

    // Reads English and the chosen language from `folder`; a table that
    // cannot be read is one line on the log, and its keys show as keys.
    void load(engine::FileOps& files, const std::string& folder, std::string_view language);

    // The chosen language's text, else English, else the key itself (and
    // one line on the log the first time a key is missing everywhere).
    const std::string& tr(std::string_view key);
    const std::string& language() const { return language_; }

    // Rows of a table; nothing when the text is not a table.
    static std::optional<TextTable> parse(std::string_view csv);

private:
    std::optional<TextTable> read(engine::FileOps& files, const std::string& path);

    ErrorLog* log_;
    std::string language_{kFallback};
    TextTable chosen_;
    TextTable english_;
    std::map<std::string, std::string, std::less<>> missing_;  // keys shown as themselves
};

}  // namespace sprout::game
