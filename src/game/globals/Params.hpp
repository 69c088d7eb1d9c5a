#pragma once
// A thing's stats record: numbers under text keys, kept in the order the
// keys were set (the save file writes them in that order). The keys the
// families read on their steps and timers have fixed slots: a read of
// "speed" is an index, not a search of the record by name. Any other key
// (a saved record may hold anything) is searched as before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sprout::game {

enum class Stat : std::uint8_t { lifespan, hp, stamina, attack, attack_span, speed, point, out_span, count };

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Stat::count)> kStatKey = {
    "lifespan", "hp", "stamina", "attack", "attack_span", "speed", "point", "out_span"};

inline std::optional<Stat> stat_of(std::string_view key) {
    for (std::size_t i = 0; i < kStatKey.size(); ++i) {
        if (kStatKey[i] == key) return static_cast<Stat>(i);
    }
    return std::nullopt;
}

class Params {
public:
    Params() { slots_.fill(kNone); }
    Params(std::initializer_list<std::pair<std::string, double>> entries) : Params() {
        entries_.reserve(entries.size());
        for (const auto& [key, value] : entries) set(key, value);
    }
    Params(std::initializer_list<std::pair<Stat, double>> entries) : Params() {
        entries_.reserve(entries.size());
        for (const auto& [stat, value] : entries) set(stat, value);
    }

    bool has(Stat s) const { return slot(s) != kNone; }
    // 0 for a key the record lacks: the family code only reads its own keys.
    double get(Stat s) const { return has(s) ? entries_[slot(s)].second : 0.0; }
    void set(Stat s, double value) {
        if (has(s)) {
            entries_[slot(s)].second = value;
            return;
        }
        slots_[static_cast<std::size_t>(s)] = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back(std::string(kStatKey[static_cast<std::size_t>(s)]), value);
    }
    void add(Stat s, double delta) { set(s, get(s) + delta); }

    bool has(std::string_view key) const { return find(key) != nullptr; }
    double get(std::string_view key) const {
        const double* v = find(key);
        return v ? *v : 0.0;
    }
    void set(std::string_view key, double value) {
        if (const std::optional<Stat> s = stat_of(key)) {
            set(*s, value);
            return;
        }
        if (double* v = find_other(key)) {
            *v = value;
            return;
        }
        entries_.emplace_back(std::string(key), value);
    }
    void add(std::string_view key, double delta) { set(key, get(key) + delta); }

    const std::vector<std::pair<std::string, double>>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool operator==(const Params& other) const { return entries_ == other.entries_; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t slot(Stat s) const { return slots_[static_cast<std::size_t>(s)]; }
    const double* find(std::string_view key) const {
        if (const std::optional<Stat> s = stat_of(key)) return has(*s) ? &entries_[slot(*s)].second : nullptr;
        return const_cast<Params*>(this)->find_other(key);
    }
    double* find_other(std::string_view key) {
        for (auto& [k, v] : entries_) {
            if (k == key) return &v;
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, double>> entries_;
    // Where each stat's entry sits in entries_, or kNone.
    std::array<std::uint32_t, static_cast<std::size_t>(Stat::count)> slots_;
};

}  // namespace sprout::game
