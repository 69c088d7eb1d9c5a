// The slab pool behind the nodes every frame walks: distinct aligned blocks,
// freed ones handed out again first, and more slabs as it fills.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/SlabPool.hpp"

namespace {

using Pool = sprout::engine::SlabPool<40, 8>;

TEST(SlabPool, BlocksAreDistinctAlignedAndReusedLastFreedFirst) {
    Pool pool;
    std::vector<void*> blocks;
    std::set<std::uintptr_t> seen;
    // Past one slab, so the pool grows.
    for (std::size_t i = 0; i < Pool::kPerSlab * 2 + 3; ++i) {
        void* b = pool.allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % 8, 0u);
        std::memset(b, 0xAB, 40);  // the whole block is ours to write
        ASSERT_TRUE(seen.insert(reinterpret_cast<std::uintptr_t>(b)).second) << "block " << i << " handed out twice";
        blocks.push_back(b);
    }
    // Within a slab, blocks follow one another in address order.
    EXPECT_EQ(static_cast<std::byte*>(blocks[1]) - static_cast<std::byte*>(blocks[0]),
              static_cast<std::ptrdiff_t>(Pool::kStride));

    pool.release(blocks[5]);
    pool.release(blocks[9]);
    EXPECT_EQ(pool.allocate(), blocks[9]);
    EXPECT_EQ(pool.allocate(), blocks[5]);
    void* fresh = pool.allocate();
    EXPECT_FALSE(seen.contains(reinterpret_cast<std::uintptr_t>(fresh)));
}

}  // namespace
