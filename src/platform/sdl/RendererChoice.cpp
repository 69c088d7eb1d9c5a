#include "platform/sdl/RendererChoice.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace sprout::platform {

namespace {

// How Mesa's processor rasterisers name themselves: "llvmpipe (LLVM 15.0.6,
// 256 bits)", "softpipe", "Software Rasterizer" (swrast).
constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};

}  // namespace

bool is_software_rasteriser(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kSoftwareRasterisers), std::end(kSoftwareRasterisers),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace sprout::platform
