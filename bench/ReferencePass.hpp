#pragma once
// The reference for the overlap pass: the same sensors, categories and
// listens over the same recorded boxes, with nothing but flat arrays. Each
// step it sorts the boxes by their left edge (an insertion sort: they move
// little), every sensor looks up what overlaps it in that order (the few
// boxes wider than kWide, the ground, are tested by every sensor), and the
// sorted result is compared with the last step's list to count enters and
// leaves. Recorded from a running world, so both see the very same boxes.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Overlap.hpp"

namespace sprout::bench {

struct RecordedBox {
    int slot;  // the same area in every frame it is in
    engine::Rect box;
    std::uint32_t category, listen;
};

// What the pass saw after each frame, with dense slots given out as areas
// first appear, and the heard count the pass held then.
class Recording {
public:
    void take(const engine::OverlapWorld& pass) {
        std::vector<RecordedBox>& frame = frames.emplace_back();
        pass.each_box([&](const engine::Area& a, const engine::Rect& box) {
            const std::uint64_t key = (std::uint64_t{a.id().index} << 32) | a.id().generation;
            const auto [it, fresh] = slots_.try_emplace(key, slot_count);
            if (fresh) ++slot_count;
            frame.push_back({it->second, box, a.category(), a.listen()});
        });
        heard.push_back(pass.heard_count());
    }
    std::vector<std::vector<RecordedBox>> frames;
    std::vector<std::size_t> heard;
    int slot_count = 0;

private:
    std::unordered_map<std::uint64_t, int> slots_;
};

class ReferencePass {
public:
    static constexpr double kWide = 256.0;

    explicit ReferencePass(int slots)
        : box_(static_cast<std::size_t>(slots)), category_(box_.size()), listen_(box_.size()), here_(box_.size(), 0),
          heard_(box_.size()) {}

    void step(const std::vector<RecordedBox>& frame) {
        ++step_;
        for (const RecordedBox& r : frame) {
            const auto s = static_cast<std::size_t>(r.slot);
            if (here_[s] == 0) (r.box.w > kWide ? wide_ : narrow_).push_back(r.slot);
            here_[s] = step_;
            box_[s] = r.box;
            category_[s] = r.category;
            listen_[s] = r.listen;
        }
        auto gone = [this](int s) { return here_[static_cast<std::size_t>(s)] != step_; };
        for (std::vector<int>* list : {&narrow_, &wide_}) {
            for (const int s : *list) {
                if (!gone(s)) continue;
                events_ += heard_[static_cast<std::size_t>(s)].size();
                heard_[static_cast<std::size_t>(s)].clear();
                here_[static_cast<std::size_t>(s)] = 0;
            }
            std::erase_if(*list, [&](int s) { return here_[static_cast<std::size_t>(s)] == 0; });
        }
        for (std::size_t i = 1; i < narrow_.size(); ++i) {
            const int s = narrow_[i];
            const double x = box_[static_cast<std::size_t>(s)].x;
            std::size_t j = i;
            for (; j > 0 && box_[static_cast<std::size_t>(narrow_[j - 1])].x > x; --j) narrow_[j] = narrow_[j - 1];
            narrow_[j] = s;
        }
        double widest = 0.0;
        for (const int s : narrow_) widest = std::max(widest, box_[static_cast<std::size_t>(s)].w);
        total_ = 0;
        for (std::vector<int>* list : {&narrow_, &wide_}) {
            for (const int s : *list) {
                if (listen_[static_cast<std::size_t>(s)] != 0) sense(s, widest);
            }
        }
    }
    std::size_t heard_count() const { return total_; }
    std::uint64_t events() const { return events_; }

private:
    void sense(int s, double widest) {
        const auto i = static_cast<std::size_t>(s);
        const engine::Rect& me = box_[i];
        const std::uint32_t listen = listen_[i];
        found_.clear();
        auto test = [&](int o) {
            const auto k = static_cast<std::size_t>(o);
            if (o != s && (category_[k] & listen) && me.overlaps(box_[k])) found_.push_back(o);
        };
        for (const int o : wide_) test(o);
        auto it = std::lower_bound(narrow_.begin(), narrow_.end(), me.x - widest,
                                   [this](int o, double x) { return box_[static_cast<std::size_t>(o)].x < x; });
        for (; it != narrow_.end() && box_[static_cast<std::size_t>(*it)].x < me.right(); ++it) test(*it);
        std::sort(found_.begin(), found_.end());
        std::vector<int>& was = heard_[i];
        std::size_t a = 0, b = 0;
        while (a < was.size() || b < found_.size()) {
            if (b == found_.size() || (a < was.size() && was[a] < found_[b])) {
                ++events_;
                ++a;
            } else if (a == was.size() || found_[b] < was[a]) {
                ++events_;
                ++b;
            } else {
                ++a;
                ++b;
            }
        }
        was.assign(found_.begin(), found_.end());
        total_ += was.size();
    }

    std::vector<engine::Rect> box_;
    std::vector<std::uint32_t> category_, listen_;
    std::vector<std::uint64_t> here_;  // the step it was last seen, 0 when out
    std::vector<std::vector<int>> heard_;
    std::vector<int> narrow_, wide_;
    std::vector<int> found_;
    std::uint64_t step_ = 0;
    std::uint64_t events_ = 0;
    std::size_t total_ = 0;
};

}  // namespace sprout::bench
