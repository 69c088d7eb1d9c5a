/*
 * Reads one CSV table per language and answers text lookups from them. choose settles the language
 * code, load reads the fallback table and, if different, the chosen one, and tr then searches the
 * chosen table, the fallback and last the key itself. Before load, tr has only the keys to give
 * back. A table that cannot be read is logged and counts as empty, so lookups go on.
 */
#include "game/globals/GlobalString.hpp"

#include "game/globals/ErrorLog.hpp"

namespace sprout::game {

namespace {

constexpr std::size_t kMaxTableBytes = 1 << 20;

// Splits CSV text into rows of fields; a quoted field may hold commas,
// quotes ("") and line breaks. Nothing when a quote is left open.
std::optional<std::vector<std::vector<std::string>>> rows_of(std::string_view text) {
    // Starts with one row so that end_field has a row to add to, even for empty text.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    bool field_started = false;
    auto end_field = [&] {
        rows.back().push_back(std::move(field));
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        field.clear();
        field_started = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote stands for one: "a""b" in quotes gives a"b, as the second is skipped
            // with ++i.
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else quoted = false;
            continue;
        }
        // Only a quote at the start of a field opens quoting; in 5"x the quote is kept as text.
        if (c == '"' && !field_started) {
            quoted = field_started = true;
        } else if (c == ',') {
            end_field();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            end_field();
            rows.emplace_back();
        } else {
            field += c;
            field_started = true;
        }
    }
    if (quoted) return std::nullopt;
    // The last field has no separator after it. Text ending in a line break thus gains a row with
    // one empty field, which parse skips.
    end_field();
    return rows;
}

std::string language_of(std::string_view locale) {
    // Without a separator, cut is npos and the whole locale is kept; "de_AT.UTF-8" gives "de".
    const std::size_t cut = locale.find_first_of("_-.");
    std::string code(locale.substr(0, cut));
    for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return code;
}

}  // namespace

const std::vector<std::string_view>& GlobalString::languages() {
    static const std::vector<std::string_view> codes = {"en", "de", "fr", "es", "ru"};
    return codes;
}

std::string GlobalString::choose(std::string_view asked, const std::vector<std::string>& preferred) {
    auto known = [](const std::string& code) {
        for (std::string_view l : languages()) {
            if (l == code) return true;
        }
        return false;
    };
    // Only codes of the known tables: the code becomes part of a file path.
    if (!asked.empty()) return known(std::string(asked)) ? std::string(asked) : std::string(kFallback);
    for (const std::string& locale : preferred) {
        const std::string code = language_of(locale);
        if (known(code)) return code;
    }
    return std::string(kFallback);
}

std::optional<TextTable> GlobalString::parse(std::string_view csv) {
    // Left in place, the byte order mark would stick to the first heading and the "key" test below
    // would refuse the table.
    if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
    const auto rows = rows_of(csv);
    if (!rows || rows->empty() || rows->front().size() < 2 || rows->front()[0] != "key") return std::nullopt;
    TextTable table;
    for (std::size_t i = 1; i < rows->size(); ++i) {
        const std::vector<std::string>& row = (*rows)[i];
        if (row.size() < 2 || row[0].empty()) continue;
        // A key that appears twice keeps its later text.
        table[row[0]] = row[1];
    }
    return table;
}

std::optional<TextTable> GlobalString::read(engine::FileOps& files, const std::string& path) {
    const std::optional<std::string> text = files.read_all(path, kMaxTableBytes);
    std::optional<TextTable> table = text ? parse(*text) : std::nullopt;
    if (!table) log_->write("No texts in " + path);
    return table;
}

void GlobalString::load(engine::FileOps& files, const std::string& folder, std::string_view language) {
    language_ = std::string(language);
    english_ = read(files, folder + "/" + std::string(kFallback) + ".csv").value_or(TextTable{});
    // Empties the previous language's table, which would otherwise still answer after a switch to
    // the fallback.
    chosen_.clear();
    if (language_ != kFallback) chosen_ = read(files, folder + "/" + language_ + ".csv").value_or(TextTable{});
}

// An empty text in the chosen table counts as found and does not fall back. References into the
// tables do not outlast the next load.
const std::string& GlobalString::tr(std::string_view key) {
    if (const auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    if (const auto it = english_.find(key); it != english_.end()) return it->second;
    // try_emplace inserts only once per key, so a text asked for every frame logs a single line.
    auto [it, first_time] = missing_.try_emplace(std::string(key), std::string(key));
    if (first_time) log_->write("No text for " + it->first);
    return it->second;
}

}  // namespace sprout::game
