#pragma once
// Blocks of one size carved from large slabs. The nodes every frame walks
// (areas, animation players, creatures) come from pools of their own, so a
// pass over them reads a few dense runs of memory instead of picking them
// out from among every other allocation of the game; that is worth about a
// tenth of a 10,000-thing step. Freed blocks are reused first. A pool
// returns its slabs when it goes; the shared ones never go, as blocks may
// still be freed while the program exits.
// Single-threaded, like the scene tree.

#include <cstddef>
#include <new>
#include <vector>

namespace sprout::engine {

template <std::size_t Size, std::size_t Align>
class SlabPool {
public:
    static constexpr std::size_t kStride = (Size + Align - 1) / Align * Align;
    static constexpr std::size_t kPerSlab = 256;

    SlabPool() = default;
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;
    ~SlabPool() {
        for (std::byte* slab : slabs_) ::operator delete(slab, std::align_val_t{Align});
    }

    void* allocate() {
        if (!free_) grow();
        Free* block = free_;
        free_ = block->next;
        return block;
    }
    void release(void* block) {
        auto* f = static_cast<Free*>(block);
        f->next = free_;
        free_ = f;
    }

    static SlabPool& shared() {
        static SlabPool* p = new SlabPool;
        return *p;
    }

private:
    struct Free {
        Free* next;
    };
    static_assert(Size >= sizeof(Free) && Align >= alignof(Free));

    void grow() {
        auto* slab = static_cast<std::byte*>(::operator new(kStride * kPerSlab, std::align_val_t{Align}));
        slabs_.push_back(slab);
        // Handed out in address order.
        for (std::size_t i = kPerSlab; i-- > 0;) {
            auto* f = reinterpret_cast<Free*>(slab + i * kStride);
            f->next = free_;
            free_ = f;
        }
    }
    Free* free_ = nullptr;
    std::vector<std::byte*> slabs_;
};

}  // namespace sprout::engine

// Class-level operator new and delete through the shared pool of the class's
// size; a subclass of another size falls back to the plain heap. Under
// AddressSanitizer every block is a plain heap block, so that use after free
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define SPROUT_POOLED(Class)
#else
#define SPROUT_POOLED(Class)                                                                         \
    static void* operator new(std::size_t size) {                                                    \
        if (size != sizeof(Class)) return ::operator new(size);                                      \
        return ::sprout::engine::SlabPool<sizeof(Class), alignof(Class)>::shared().allocate();       \
    }                                                                                                \
    static void operator delete(void* block, std::size_t size) {                                     \
        if (size != sizeof(Class)) return ::operator delete(block);                                  \
        ::sprout::engine::SlabPool<sizeof(Class), alignof(Class)>::shared().release(block);          \
    }
#endif
