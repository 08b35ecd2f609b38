#include "graph/partition_lines.h"

#include "graph/pixel_mapping.h"

std::vector<std::int32_t> PartitionPositions(std::int32_t zero, std::int32_t low,
                                             std::int32_t high, int partitions)
{
    std::vector<std::int32_t> positions;
    if (partitions < kMinPartitions || partitions > kMaxPartitions || high <= low)
        return positions;
    // A zero on the edge itself stays the anchor.
    const std::int64_t anchor = (zero < low || zero > high) ? low : zero;
    const long double step = static_cast<long double>(high - low) / partitions;
    // With at least two partitions the step is positive, so each walk ends
    // after at most `partitions` lines per direction.
    for (int i = 1;; ++i) {
        const std::int64_t x = anchor + RoundToInt32(i * step);
        if (x >= high)
            break;
        positions.push_back(static_cast<std::int32_t>(x));
    }
    for (int i = 1;; ++i) {
        const std::int64_t x = anchor - RoundToInt32(i * step);
        if (x <= low)
            break;
        positions.push_back(static_cast<std::int32_t>(x));
    }
    return positions;
}
