// The simulated tank's store reads and lists what the game's in-memory store does, for every
// type, a key written again with another type, and reads with the wrong type.
#include <string>

#include <gtest/gtest.h>

#include "engine/memory_store.h"
#include "sim/sim_store.h"

namespace {

template <class Write>
void both(engine::Store& a, engine::Store& b, Write write) {
    write(a);
    write(b);
}

TEST(SimStoreTest, ReadsAndListsWhatAMemoryStoreDoes) {
    engine::MemoryStore memory;
    SimStore sim;
    both(memory, sim, [](engine::Store& s) {
        s.setBool("B", true);
        s.setInt("I", -42);
        s.setInt64("L", std::int64_t{1} << 40);
        s.setFloat("F", 0.1f);
        s.setText("T", "a\ttext");
        s.setInt("X", 7);
        s.setText("X", "now a text");
        s.setInt("WF3_ROT", 5);
        s.setInt("WF3_ROT", 6);
        // Enough keys, of the game's lengths and shapes, to fill the first table several times.
        for (int n = 0; n < 3000; ++n) s.setInt("WF" + std::to_string(n) + "_EXISTANCE_KEY", n);
        for (int n = 0; n < 3000; n += 3) s.setBool("WF" + std::to_string(n) + "_ROT", n % 2 == 0);
        for (int n = 0; n < 3000; n += 7) s.setInt64("WF" + std::to_string(n) + "_EXISTANCE_KEY", -n);
        s.setText("", "the empty key");
    });
    for (const std::string key : {"B", "I", "L", "F", "T", "X", "WF3_ROT", "missing", "", "WF0_EXISTANCE_KEY",
                                  "WF7_EXISTANCE_KEY", "WF2999_EXISTANCE_KEY", "WF3000_EXISTANCE_KEY", "WF12_ROT",
                                  "WF300_ROT", "WF301_ROT", "WF1000_ROT"}) {
        EXPECT_EQ(sim.getBool(key, false), memory.getBool(key, false)) << key;
        EXPECT_EQ(sim.getInt(key, -1), memory.getInt(key, -1)) << key;
        EXPECT_EQ(sim.getInt64(key, -1), memory.getInt64(key, -1)) << key;
        EXPECT_EQ(sim.getFloat(key, -1.0f), memory.getFloat(key, -1.0f)) << key;
        EXPECT_EQ(sim.getText(key, "-"), memory.getText(key, "-")) << key;
    }
    const auto expected = memory.entries();
    const auto listed = sim.entries();
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[i].key, expected[i].key);
        EXPECT_EQ(listed[i].type, expected[i].type) << expected[i].key;
        EXPECT_EQ(listed[i].text, expected[i].text) << expected[i].key;
    }
}

}  // namespace
