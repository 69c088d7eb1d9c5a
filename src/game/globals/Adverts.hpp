#pragma once
// The advertising part of Global: configures the rewarded-video service on
// Android, asks it to load and to show, and answers its four events. What a
// reward releases and which pop-up a closed video shuts is the interface's
// (ReleaseHost); the service and the host are both optional.

#include <string_view>

#include "engine/AdService.hpp"

namespace sprout::game {

class ErrorLog;

// What the advert events do to the interface.
class ReleaseHost {
public:
    // Releases the creature of the pending release, if any, then repaints.
    virtual void release_pending() = 0;
    virtual void release_everything() = 0;
    virtual void close_release_popup() = 0;

protected:
    ~ReleaseHost() = default;
};

class Adverts final : public engine::AdEvents {
public:
    // No service: nothing is ever loaded or shown.
    explicit Adverts(engine::AdService* service) : service_(service) {
        if (service_) service_->set_events(this);
    }
    ~Adverts() {
        if (service_) service_->set_events(nullptr);
    }
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    // At start, after the save file is read: on Android only, configure and
    // load one video. A debug build uses the test unit.
    void start(bool android, bool debug_build, std::string_view test_unit, std::string_view live_unit);

    void load_ads();
    void show_ads();
    void set_host(ReleaseHost* host) { host_ = host; }
    bool active() const { return active_; }

    int loads() const { return loads_; }
    int shows() const { return shows_; }

    void _on_ad_opened() override {}
    void _on_ad_rewarded(std::string_view currency, int amount) override;
    void _on_ad_closed() override;
    void _on_ad_failed_to_load(int code) override;

private:
    engine::AdService* service_;
    ReleaseHost* host_ = nullptr;
    bool active_ = false;  // only Android ever asks the service for anything
    int loads_ = 0;
    int shows_ = 0;
};

// A load that fails with this code releases all four creatures.
inline constexpr int kAdNoFillCode = 3;

}  // namespace sprout::game
