// Where the partition lines of one side lie.

#include "graph/partition_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Positions = std::vector<std::int32_t>;

TEST(PartitionPositions, CountFromTheZeroLineOutwardsAndStopBeforeTheFrame)
{
    // -500 mV .. 500 mV on rows 70..470: zero at 270, steps of 100.
    EXPECT_EQ(PartitionPositions(270, 70, 470, 4), (Positions{370, 170}));
    // Zero off centre: 10 partitions of 40 from 150.
    EXPECT_EQ(PartitionPositions(150, 70, 470, 10),
              (Positions{190, 230, 270, 310, 350, 390, 430, 110}));
}

TEST(PartitionPositions, CountFromTheLowEdgeWhenZeroLiesOutside)
{
    EXPECT_EQ(PartitionPositions(-5000, 70, 470, 4), (Positions{170, 270, 370}));
    EXPECT_EQ(PartitionPositions(5000, 70, 470, 4), (Positions{170, 270, 370}));
}

TEST(PartitionPositions, AZeroOnAnEdgeStaysTheAnchor)
{
    // 530 pixels in 4: steps 132.5, 265, 397.5 round to 132, 265, 398.
    EXPECT_EQ(PartitionPositions(70, 70, 600, 4), (Positions{202, 335, 468}));
    EXPECT_EQ(PartitionPositions(600, 70, 600, 4), (Positions{468, 335, 202}));
}

TEST(PartitionPositions, ACountOutsideTwoTo255GivesNoLines)
{
    for (int partitions : {-32768, -3, -1, 0, 1, 256, 32767})
        EXPECT_TRUE(PartitionPositions(270, 70, 470, partitions).empty()) << partitions;
    EXPECT_EQ(PartitionPositions(270, 70, 470, 2), (Positions{}));  // steps of 200 hit the frame
    EXPECT_EQ(PartitionPositions(70, 70, 470, 2), (Positions{270}));
}

TEST(PartitionPositions, TheFinestGridOnTheSmallestPlotEnds)
{
    // Ten rows in 255 parts: steps below a pixel repeat lines but end.
    const Positions rows = PartitionPositions(70, 70, 80, 255);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 255u);
    for (std::int32_t y : rows) {
        EXPECT_GE(y, 70);
        EXPECT_LT(y, 80);
    }
}

}  // namespace
