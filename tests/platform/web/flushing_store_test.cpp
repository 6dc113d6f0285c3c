/*
 * Checks how a FlushingStore around a MemoryStore reports writes through its callback. Each test
 * takes its store from a Flushes, whose count the callback raises. Outside a batch each write is
 * reported at once; inside one, nothing is reported until the outermost commit.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/memory_store.h"
#include "platform/web/flushing_store.h"

namespace {

// Counts how often the store reports committed writes.
struct Flushes {
    int count = 0;
    std::unique_ptr<web::FlushingStore> store() {
        // The callback keeps a pointer to this Flushes, so the object must stay in place and
        // outlive the store. The tests declare it before the store, which is therefore destroyed
        // first.
        return std::make_unique<web::FlushingStore>(std::make_unique<engine::MemoryStore>(), [this] { ++count; });
    }
};

TEST(FlushingStoreTest, EveryWriteOutsideABatchIsReportedAndReadBack) {
    Flushes flushes;
    auto store = flushes.store();
    store->setBool("b", true);
    store->setInt("i", -7);
    // Needs more than 32 bits, so a narrowed value would not read back equal.
    store->setInt64("l", 1LL << 40);
    store->setFloat("f", 0.5f);
    store->setText("t", "水槽");
    EXPECT_EQ(flushes.count, 5);
    EXPECT_TRUE(store->getBool("b"));
    EXPECT_EQ(store->getInt("i"), -7);
    EXPECT_EQ(store->getInt64("l"), 1LL << 40);
    EXPECT_EQ(store->getFloat("f"), 0.5f);
    EXPECT_EQ(store->getText("t", ""), "水槽");
    EXPECT_EQ(store->entries().size(), 5u);
}

TEST(FlushingStoreTest, ABatchIsReportedOnceAfterItsOutermostCommit) {
    struct Case {
        const char* name;
        int writes;
        int depth;
        int expected;
    };
    const Case cases[] = {
        {"one batch of many writes", 30, 1, 1},
        {"nested batches", 3, 3, 1},
        {"a batch without writes", 0, 2, 0},
    };
    for (const Case& c : cases) {
        Flushes flushes;
        auto store = flushes.store();
        for (int d = 0; d < c.depth; ++d) store->beginBatch();
        for (int w = 0; w < c.writes; ++w) store->setInt("k" + std::to_string(w), w);
        // The count is checked before every commit: at depth 3 the first two commits must leave it
        // at 0.
        for (int d = 0; d < c.depth; ++d) {
            EXPECT_EQ(flushes.count, 0) << c.name << ": reported before the outermost commit";
            store->commitBatch();
        }
        EXPECT_EQ(flushes.count, c.expected) << c.name;
    }
    Flushes stray;
    auto store = stray.store();
    store->commitBatch();
    store->setInt("after", 1);
    EXPECT_EQ(stray.count, 1) << "a commit without a batch does not hold later writes back";
}

}  // namespace
