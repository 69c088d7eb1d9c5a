// libFuzzer's entry: any bytes as the save file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "LoadRoundTrip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        sprout::fuzz::load_round_trip(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        // The trap turns a failed round trip into a crash, which makes libFuzzer keep the input;
        // the message is printed before the process dies.
        __builtin_trap();
    }
    return 0;
}
