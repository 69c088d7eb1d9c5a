#pragma once
// A rewarded-video advertising service, as the game sees it: a mode with a
// unit, a load and a show request, and four events. On a phone it is the
// mobile plugin; on desktop a simulation stands in for it.

#include <string>
#include <string_view>

namespace sprout::engine {

class AdEvents {
public:
    virtual void _on_ad_opened() = 0;
    // The currency and the amount are the service's; the game ignores them.
    virtual void _on_ad_rewarded(std::string_view currency, int amount) = 0;
    virtual void _on_ad_closed() = 0;
    virtual void _on_ad_failed_to_load(int code) = 0;

protected:
    ~AdEvents() = default;
};

class AdService {
public:
    virtual ~AdService() = default;
    // Events go to `events` from then on; null drops them.
    virtual void set_events(AdEvents* events) = 0;
    virtual void configure(bool test_mode, std::string_view unit_id) = 0;
    virtual void load() = 0;
    virtual void show() = 0;
};

}  // namespace sprout::engine
