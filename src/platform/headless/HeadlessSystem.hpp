#pragma once
// The system as tests and the driver see it: no window, a fixed 16:9 view
// and a system name that can be set.

#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Platform.hpp"

namespace sprout::platform {

class HeadlessSystem final : public engine::SystemInfo {
public:
    explicit HeadlessSystem(std::string os = "Linux", double view_width = engine::kDefaultViewWidth)
        : os_(std::move(os)), view_width_(view_width) {}
    std::string os_name() const override { return os_; }
    bool is_debug_build() const override { return false; }
    double view_width() const override { return view_width_; }
    void open_url(std::string_view url) override { opened.emplace_back(url); }
    void quit() override { quit_requested = true; }

    std::vector<std::string> preferred_languages() const override { return languages; }
    // A test's window of another shape, or another system.
    void set_view_width(double width) { view_width_ = width; }
    void set_os_name(std::string os) { os_ = std::move(os); }

    std::vector<std::string> opened;
    std::vector<std::string> languages;
    bool quit_requested = false;

private:
    std::string os_;
    double view_width_;
};

}  // namespace sprout::platform
