// Every saved input of the fuzzer, the corpus of real saves and every past
// crasher, through the fuzzer's own entry, in the sanitizer build.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoadRoundTrip.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs_in(const char* folder) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(SPROUT_FUZZ_DIR) / folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, EveryRealSaveOfTheCorpusLoadsBackToItsOwnText) {
    const std::vector<fs::path> corpus = inputs_in("corpus");
    ASSERT_FALSE(corpus.empty());
    for (const fs::path& path : corpus) EXPECT_EQ(sprout::fuzz::load_round_trip(bytes_of(path)), "") << path;
}

TEST(FuzzReplay, EveryPastCrasherStaysFixed) {
    for (const fs::path& path : inputs_in("crashers")) {
        EXPECT_EQ(sprout::fuzz::load_round_trip(bytes_of(path)), "") << path;
    }
}

}  // namespace
