/*
 * These tests pin the random generator's sequence and draw count, index picking from a fraction,
 * and the stat names.
 */
#include <gtest/gtest.h>

#include "rules/records.h"

TEST(CountedRng, StandardSequenceAndCount) {
    core::CountedRng a(5489u);
    EXPECT_EQ(a.engine()(), 3499211612u);
    core::CountedRng b(5489u);
    // The same first output, 3499211612, leaves 2 modulo 10.
    EXPECT_EQ(b.below(10), 2u);
    EXPECT_EQ(b.count(), 1u);
    for (int i = 0; i < 1000; ++i) {
        double u = b.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // 16777216 is 2^24, so a whole result shows that the fraction has at most 24 bits.
        double scaled = u * 16777216.0;
        ASSERT_EQ(scaled, static_cast<double>(static_cast<uint32_t>(scaled)));
    }
    EXPECT_EQ(b.count(), 1001u);
}

TEST(PickIndex, ClampsAndHandlesEmpty) {
    // 0.249 * 4 = 0.996 gives 0, while 1.0 * 4 = 4 is clamped to 3.
    struct Case { double r; int n; int want; } cases[] = {
        {0.0, 0, 0}, {0.5, -3, 0}, {0.0, 4, 0}, {0.249, 4, 0}, {0.25, 4, 1},
        {0.999999, 4, 3}, {1.0, 4, 3}, {-0.1, 4, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::pickIndex(c.r, c.n), c.want) << c.r << " " << c.n;
}

TEST(StatName, FacesAndUnknown) {
    EXPECT_STREQ(core::statName(0), "德");
    EXPECT_STREQ(core::statName(3), "赃");
    EXPECT_STREQ(core::statName(4), "?");
    EXPECT_STREQ(core::statName(-1), "?");
}
