/*
 * Forwards load and show requests once start has made it active, and turns the service's events
 * into calls on the host when one is set.
 */
#include "game/globals/Adverts.hpp"

namespace sprout::game {

void Adverts::start(bool android, bool debug_build, std::string_view test_unit, std::string_view live_unit) {
    // Leaves active_ false, so later load and show requests return early and are not counted.
    if (!android || !service_) return;
    active_ = true;
    service_->configure(debug_build, debug_build ? test_unit : live_unit);
    load_ads();
}

void Adverts::load_ads() {
    if (!active_) return;
    ++loads_;
    service_->load();
}

void Adverts::show_ads() {
    if (!active_) return;
    ++shows_;
    service_->show();
}

void Adverts::_on_ad_rewarded(std::string_view, int) {
    if (host_) host_->release_pending();
}

void Adverts::_on_ad_closed() {
    load_ads();
    if (host_) host_->close_release_popup();
}

void Adverts::_on_ad_failed_to_load(int code) {
    if (code == kAdNoFillCode && host_) host_->release_everything();
}

}  // namespace sprout::game
