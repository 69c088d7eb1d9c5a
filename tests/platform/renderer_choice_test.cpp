// The window leaves GL for SDL's software renderer only when the GL driver
// draws on the processor.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/sdl/RendererChoice.hpp"

namespace {

using sprout::platform::is_software_rasteriser;

TEST(RendererChoice, KnowsTheProcessorRasterisersByTheirGlNames) {
    struct Case {
        std::string_view gl_renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"", false},  // not a GL renderer at all
    };
    for (const Case& c : cases) EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

}  // namespace
