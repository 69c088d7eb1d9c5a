#pragma once
// Who is near whom: for each proxy of the overlap pass, the others whose fat
// boxes overlap its own, both sides told when a pair is found. A fat box is
// only ever replaced, never moved, so a pair never has to be taken apart:
// replacing a proxy's fat box starts its list afresh and gives it a new
// epoch, and an entry that names an old epoch is stale and dropped when a
// list is next walked or grows past twice its last clean size.

#include <cstdint>
#include <vector>

namespace sprout::engine {

class NearLists {
public:
    void resize(std::size_t proxies) {
        lists_.resize(proxies);
        epoch_.resize(proxies);
        clean_.resize(proxies);
    }
    // A new fat box for `p`: every entry naming it goes stale, and its own
    // list is empty.
    void restart(std::int32_t p) {
        ++epoch_[at(p)];
        lists_[at(p)].clear();
        clean_[at(p)] = 0;
    }
    // `p` out of the world: the same, and its list's room is given back, so
    // a crowd that has gone leaves no lists behind.
    void forget(std::int32_t p) {
        restart(p);
        std::vector<Near>().swap(lists_[at(p)]);
    }
    void link(std::int32_t a, std::int32_t b) {
        push(a, b);
        push(b, a);
    }
    // Visits `p`'s live entries, dropping the stale ones.
    template <class Visit>
    void each(std::int32_t p, Visit&& visit) {
        std::vector<Near>& list = lists_[at(p)];
        for (std::size_t k = 0; k < list.size();) {
            const Near n = list[k];
            if (epoch_[at(n.proxy)] != n.epoch) {
                list[k] = list.back();
                list.pop_back();
                continue;
            }
            visit(n.proxy);
            ++k;
        }
        clean_[at(p)] = list.size();
    }

private:
    struct Near {
        std::int32_t proxy;
        std::uint32_t epoch;  // the proxy's when linked
    };
    static std::size_t at(std::int32_t p) { return static_cast<std::size_t>(p); }
    void push(std::int32_t to, std::int32_t other) {
        std::vector<Near>& list = lists_[at(to)];
        // A still proxy never walks its list: it sheds stale entries as it grows.
        if (list.size() >= 2 * clean_[at(to)] + 16) {
            std::erase_if(list, [this](const Near& n) { return epoch_[at(n.proxy)] != n.epoch; });
            clean_[at(to)] = list.size();
        }
        list.push_back({other, epoch_[at(other)]});
    }

    std::vector<std::vector<Near>> lists_;
    std::vector<std::uint32_t> epoch_;
    std::vector<std::size_t> clean_;  // each list's size when last rid of stale entries
};

}  // namespace sprout::engine
