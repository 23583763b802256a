/*
 * Exercises the slab allocator with blocks of many sizes and follows its chunks through two
 * counters. SlabBytesInUse stays the same while chunks are partly freed and falls when they are
 * empty, whereas SlabBytesHeld also includes empty chunks kept for reuse. The counters belong to
 * the whole process, so tests compare against values read earlier in the same test. Tests that
 * depend on chunk behaviour skip themselves in address sanitizer builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "engine/core/SlabAllocator.h"
#include "support/TestHost.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlabs = false;  // sanitizer builds use the ordinary heap
#else
constexpr bool kSlabs = true;
#endif

// SlabFree has to be told the size again, so it is kept beside the pointer.
struct Block {
    void* memory;
    std::size_t size;
};

TEST(SlabAllocator, BlocksAreDistinctAlignedAndKeepTheirBytes) {
    std::vector<Block> blocks;
    // Pairs such as 16 and 17 or 1024 and 1025 ask for sizes just up to and just past a boundary.
    for (std::size_t size : {1u, 16u, 17u, 200u, 208u, 1024u, 1025u, 4000u})
        for (int i = 0; i < 3000; ++i) {
            void* m = engine::SlabAllocate(size);
            // The fill is the block's index modulo 256, so block 300 holds the byte 44 throughout.
            // No block is freed before the check below, so two blocks sharing memory would show up
            // as a wrong byte.
            std::memset(m, int(blocks.size() & 0xff), size);
            blocks.push_back({m, size});
        }
    std::set<std::uintptr_t> starts;
    for (const Block& b : blocks) {
        EXPECT_EQ(std::uintptr_t(b.memory) % 16, 0u);
        EXPECT_TRUE(starts.insert(std::uintptr_t(b.memory)).second);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].memory);
        ASSERT_TRUE(std::all_of(bytes, bytes + blocks[i].size, [&](unsigned char c) { return c == (i & 0xff); }))
            << "block " << i << " was overwritten";
    }
    for (const Block& b : blocks) engine::SlabFree(b.memory, b.size);
}

TEST(SlabAllocator, FreedBlocksAreReusedAndEmptyChunksGoBack) {
    if (!kSlabs) GTEST_SKIP() << "sanitizer build";
    const std::size_t before = engine::SlabBytesInUse();
    std::vector<void*> blocks;
    for (int i = 0; i < 100000; ++i) blocks.push_back(engine::SlabAllocate(208));
    const std::size_t full = engine::SlabBytesInUse();
    EXPECT_GE(full - before, 100000u * 208u);

    // Every other block freed: the chunks stay, and the next blocks come from the holes.
    for (std::size_t i = 0; i < blocks.size(); i += 2) engine::SlabFree(blocks[i], 208);
    EXPECT_EQ(engine::SlabBytesInUse(), full);
    std::set<void*> holes;
    for (std::size_t i = 0; i < blocks.size(); i += 2) holes.insert(blocks[i]);
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        blocks[i] = engine::SlabAllocate(208);
        EXPECT_TRUE(holes.contains(blocks[i]));
    }
    EXPECT_EQ(engine::SlabBytesInUse(), full);

    // All of them freed, in a shuffled order: their chunks are empty again.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    for (void* b : blocks) engine::SlabFree(b, 208);
    // Up to two units of 64 KiB, 131072 bytes, may remain in use above the starting value.
    EXPECT_LE(engine::SlabBytesInUse(), before + 2 * 64 * 1024);
    EXPECT_LE(engine::SlabBytesHeld(), engine::SlabBytesInUse() + engine::kSlabSpareBytes);
}

TEST(SlabAllocator, EmptyChunksBeyondTheSpareLimitGoBackToTheSystem) {
    if (!kSlabs) GTEST_SKIP() << "sanitizer build";
    std::vector<void*> blocks;
    // Blocks of 500 bytes in this number ask for almost twice the spare limit. With a limit of 1
    // MiB it would be 4096 blocks, or 2048000 bytes, so freeing them all must push chunks over the
    // limit.
    const std::size_t count = engine::kSlabSpareBytes / 512 * 2;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(engine::SlabAllocate(500));
    const std::size_t full = engine::SlabBytesHeld();
    for (void* b : blocks) engine::SlabFree(b, 500);
    EXPECT_LE(engine::SlabBytesHeld(), engine::SlabBytesInUse() + engine::kSlabSpareBytes);
    EXPECT_LT(engine::SlabBytesHeld(), full - engine::kSlabSpareBytes / 2);

    // The spare chunks serve the next blocks, of any size, before new ones are mapped.
    const std::size_t held = engine::SlabBytesHeld();
    // The loop overwrites the first 10000 stale pointers, so count must be at least 10000, which
    // needs a spare limit of 2560000 bytes or more.
    for (int i = 0; i < 10000; ++i) blocks[std::size_t(i)] = engine::SlabAllocate(160);
    EXPECT_EQ(engine::SlabBytesHeld(), held);
    for (int i = 0; i < 10000; ++i) engine::SlabFree(blocks[std::size_t(i)], 160);
}

TEST(SlabAllocator, ABatchGivesEmptiedChunksBackWhenItClosesAndReusesThemMeanwhile) {
    if (!kSlabs) GTEST_SKIP() << "sanitizer build";
    std::vector<void*> blocks;
    const std::size_t count = engine::kSlabSpareBytes / 512 * 2;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(engine::SlabAllocate(500));
    const std::size_t full = engine::SlabBytesHeld();
    {
        engine::SlabReleaseBatch outer;
        {
            engine::SlabReleaseBatch inner;  // batches nest: only the outermost gives back
            for (void* b : blocks) engine::SlabFree(b, 500);
        }
        // The inner batch has already closed here, yet nothing has been given back.
        EXPECT_EQ(engine::SlabBytesHeld(), full);
        // Emptied chunks stop counting as in use at once, even while the batch still holds them.
        EXPECT_LT(engine::SlabBytesInUse(), full - engine::kSlabSpareBytes);
        // Chunks waiting to go serve new blocks, once the spare ones are taken, before any is mapped.
        for (std::size_t i = 0; i < count; ++i) blocks[i] = engine::SlabAllocate(500);
        EXPECT_EQ(engine::SlabBytesHeld(), full);
        for (void* b : blocks) engine::SlabFree(b, 500);
    }
    // The outer batch ended with the scope above, so the spare limit applies again.
    EXPECT_LE(engine::SlabBytesHeld(), engine::SlabBytesInUse() + engine::kSlabSpareBytes);
    EXPECT_LT(engine::SlabBytesHeld(), full - engine::kSlabSpareBytes / 2);
}

TEST(SlabAllocator, AnEndedHostLeavesNoChunkInUse) {
    if (!kSlabs) GTEST_SKIP() << "sanitizer build";
    const std::size_t before = engine::SlabBytesInUse();
    {
        test::TestHost host;
        host.WriteAsset("scenes/Empty.json", R"({"objects": []})");
        ASSERT_TRUE(host->LoadScene("Empty"));
        // Even rounds create a parent as well, so 20000 rounds make 30000 objects.
        for (int i = 0; i < 20000; ++i) host->CreateObject("Many", i % 2 ? nullptr : &host->CreateObject("Parent"));
        host.Run(1);
        EXPECT_GT(engine::SlabBytesInUse(), before + 20000u * 100u);
    }
    // The host must be destroyed before this reading, hence the inner scope. The slack is 524288
    // bytes.
    EXPECT_LE(engine::SlabBytesInUse(), before + 8 * 64 * 1024);
}

}  // namespace
