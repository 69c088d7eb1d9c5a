#pragma once
// The same-work floor of the overlap pass: the sensors, categories and
// listens of a running world over the very boxes its pass saw, recorded
// frame by frame, with nothing but flat arrays. Each frame it sorts the
// boxes by their left edge (an insertion sort: they move little), sweeps
// them once left to right for the pairs that overlap, and each sensor's
// list set against the last frame's gives the enters and leaves. What it holds is checked
// against the game's own pass as it is recorded: the same overlaps after
// every frame, pair for pair, so the same enters and leaves between frames.

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Overlap.hpp"

namespace sprout::bench {

struct FlatBox {
    int slot;  // the same area in every frame it is in
    engine::Rect box;
    std::uint32_t category, listen;
};

class FlatPass {
public:
    explicit FlatPass(std::size_t slots = 0) { grow(slots); }

    // One frame's boxes; returns the enters and leaves it made.
    std::uint64_t step(const std::vector<FlatBox>& frame) {
        ++step_;
        const std::uint64_t events_before = events_;
        for (const FlatBox& r : frame) {
            const auto s = static_cast<std::size_t>(r.slot);
            if (s >= box_.size()) grow(s + 1);
            if (here_[s] == 0) order_.push_back(r.slot);
            here_[s] = step_;
            box_[s] = r.box;
            category_[s] = r.category;
            listen_[s] = r.listen;
        }
        for (const int s : order_) {
            const auto i = static_cast<std::size_t>(s);
            if (here_[i] == step_) continue;
            events_ += heard_[i].size();
            heard_[i].clear();
            here_[i] = 0;
        }
        std::erase_if(order_, [&](int s) { return here_[static_cast<std::size_t>(s)] == 0; });
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const int s = order_[i];
            const double x = box_[static_cast<std::size_t>(s)].x;
            std::size_t j = i;
            for (; j > 0 && box_[static_cast<std::size_t>(order_[j - 1])].x > x; --j) order_[j] = order_[j - 1];
            order_[j] = s;
        }
        for (const int s : order_) found_[static_cast<std::size_t>(s)].clear();
        lay_out();
        sweep();
        held_ = 0;
        for (const int s : order_) {
            if (listen_[static_cast<std::size_t>(s)] != 0) settle(s);
        }
        return events_ - events_before;
    }
    std::size_t held() const { return held_; }
    const std::vector<int>& heard(int slot) const { return heard_[static_cast<std::size_t>(slot)]; }

private:
    void grow(std::size_t n) {
        box_.resize(n);
        category_.resize(n);
        listen_.resize(n);
        here_.resize(n, 0);
        heard_.resize(n);
        found_.resize(n);
        mark_.resize(n, 0);
    }
    // The boxes in their order, side by side, for the sweep to read in a row.
    void lay_out() {
        const std::size_t n = order_.size();
        left_.resize(n);
        right_.resize(n);
        top_.resize(n);
        bottom_.resize(n);
        cat_.resize(n);
        ear_.resize(n);
        for (std::size_t r = 0; r < n; ++r) {
            const auto i = static_cast<std::size_t>(order_[r]);
            const engine::Rect& b = box_[i];
            left_[r] = b.x;
            right_[r] = b.right();
            top_[r] = b.y;
            bottom_[r] = b.y + b.h;
            cat_[r] = category_[i];
            ear_[r] = listen_[i];
        }
    }
    // Each box meets only those that start before it ends, left to right:
    // every pair is tested once, both ways.
    void sweep() {
        const std::size_t n = order_.size();
        for (std::size_t a = 0; a < n; ++a) {
            const double right = right_[a], top = top_[a], bottom = bottom_[a];
            for (std::size_t b = a + 1; b < n && left_[b] < right; ++b) {
                if (!(left_[a] < right_[b] && top < bottom_[b] && top_[b] < bottom)) continue;
                if (cat_[b] & ear_[a]) found_[static_cast<std::size_t>(order_[a])].push_back(order_[b]);
                if (cat_[a] & ear_[b]) found_[static_cast<std::size_t>(order_[b])].push_back(order_[a]);
            }
        }
    }
    // The sensor's overlaps now against those of the last frame.
    void settle(int s) {
        const auto i = static_cast<std::size_t>(s);
        std::vector<int>& now = found_[i];
        std::vector<int>& was = heard_[i];
        ++token_;
        for (const int o : was) mark_[static_cast<std::size_t>(o)] = token_;
        std::size_t kept = 0;
        for (const int o : now) kept += mark_[static_cast<std::size_t>(o)] == token_ ? 1 : 0;
        events_ += (now.size() - kept) + (was.size() - kept);
        was.swap(now);
        held_ += was.size();
    }

    std::vector<engine::Rect> box_;
    std::vector<std::uint32_t> category_, listen_;
    std::vector<std::uint64_t> here_;  // the step it was last seen, 0 when out
    std::vector<std::vector<int>> heard_, found_;
    std::vector<int> order_;  // by left edge
    std::vector<double> left_, right_, top_, bottom_;  // in that order
    std::vector<std::uint32_t> cat_, ear_;
    std::vector<std::uint64_t> mark_;  // a sensor's token on what it heard
    std::uint64_t token_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t events_ = 0;
    std::size_t held_ = 0;
};

// The boxes a world's pass saw after each frame, with dense slots given out
// as areas first appear, checked against that pass as they are taken.
class FlatRecording {
public:
    // After a frame: takes its boxes and the count of events the game's
    // pass raised in it; false (and `error`) when the floor does not hold
    // the same overlaps.
    bool take(const engine::OverlapWorld& pass, std::uint64_t raised) {
        std::vector<FlatBox>& frame = frames.emplace_back();
        areas_.clear();
        pass.each_box([&](const engine::Area& a, const engine::Rect& box) {
            const std::uint64_t key = (std::uint64_t{a.id().index} << 32) | a.id().generation;
            const auto [it, fresh] = slots_.try_emplace(key, slot_count);
            if (fresh) ++slot_count;
            frame.push_back({it->second, box, a.category(), a.listen()});
            if (areas_.size() <= static_cast<std::size_t>(it->second)) areas_.resize(static_cast<std::size_t>(it->second) + 1);
            areas_[static_cast<std::size_t>(it->second)] = &a;
        });
        const std::uint64_t flat_events = check_.step(frame);
        // The first frame holds every overlap of the world at once.
        if (frames.size() > 1) {
            events.push_back(flat_events);
            game_events.push_back(raised);
        }
        if (check_.held() != pass.heard_count()) {
            error = "frame " + std::to_string(frames.size()) + ": the floor holds " + std::to_string(check_.held()) +
                    " overlaps, the game's pass " + std::to_string(pass.heard_count());
            return false;
        }
        for (const FlatBox& b : frame) {
            for (const int o : check_.heard(b.slot)) {
                if (pass.hears(*areas_[static_cast<std::size_t>(b.slot)], *areas_[static_cast<std::size_t>(o)])) continue;
                error = "frame " + std::to_string(frames.size()) + ": an overlap the game's pass does not hold";
                return false;
            }
        }
        return true;
    }
    std::vector<std::vector<FlatBox>> frames;
    // For frames[1...]: the enters and leaves between one frame's overlaps
    // and the next's, and the count the game's pass raised, which also
    // holds an area's leave and join again when its category changes and
    // pairs made and undone within the frame.
    std::vector<std::uint64_t> events, game_events;
    int slot_count = 0;
    std::string error;

private:
    std::unordered_map<std::uint64_t, int> slots_;
    std::vector<const engine::Area*> areas_;
    FlatPass check_;
};

}  // namespace sprout::bench
