#pragma once
// A thing's stats record: numbers under text keys, kept in the order the
// keys were set (the save file writes them in that order).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sprout::game {

class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<std::string, double>> entries) : entries_(entries) {}

    bool has(std::string_view key) const { return find(key) != nullptr; }
    // 0 for a key the record lacks: the family code only reads its own keys.
    double get(std::string_view key) const {
        const double* v = find(key);
        return v ? *v : 0.0;
    }
    void set(std::string_view key, double value) {
        if (double* v = find(key)) {
            *v = value;
            return;
        }
        entries_.emplace_back(std::string(key), value);
    }
    void add(std::string_view key, double delta) { set(key, get(key) + delta); }
    const std::vector<std::pair<std::string, double>>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool operator==(const Params&) const = default;

private:
    const double* find(std::string_view key) const {
        for (const auto& [k, v] : entries_) {
            if (k == key) return &v;
        }
        return nullptr;
    }
    double* find(std::string_view key) {
        return const_cast<double*>(static_cast<const Params*>(this)->find(key));
    }
    std::vector<std::pair<std::string, double>> entries_;
};

}  // namespace sprout::game
