// --renderer picks the window's renderer by hand; without it the window
// decides.

#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace {

using sprout::app::parse_options;
using sprout::platform::RendererChoice;

// Parses argument lists and checks both outcomes: a good one fills options, and a bad value leaves
// it empty with an error that names the option.
TEST(RendererOption, NamesEachChoiceAndRefusesOthers) {
    EXPECT_EQ(parse_options({}).options->renderer, RendererChoice::automatic);
    EXPECT_EQ(parse_options({"--renderer", "auto"}).options->renderer, RendererChoice::automatic);
    EXPECT_EQ(parse_options({"--renderer", "gpu"}).options->renderer, RendererChoice::gpu);
    EXPECT_EQ(parse_options({"--renderer", "software"}).options->renderer, RendererChoice::software);
    // Names must match exactly, so a capital letter or an empty value is refused like an unknown
    // name.
    for (const char* bad : {"opengl", "Software", ""}) {
        const auto r = parse_options({"--renderer", bad});
        EXPECT_FALSE(r.options) << bad;
        EXPECT_NE(r.error.find("--renderer"), std::string::npos) << r.error;
    }
    // The option stands last with no value after it.
    EXPECT_FALSE(parse_options({"--renderer"}).options);
}

}  // namespace
