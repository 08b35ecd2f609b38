#pragma once
// Where the partition lines of one side of the plot lie. The side from
// `low` to `high` is divided into `partitions` equal parts, counted from the
// zero line when it lies on the side, otherwise from `low` (the left edge
// for time, the top edge for potential). Lines go outward from the anchor in
// both directions and stop before the frame; none lies at the anchor itself.

#include <cstdint>
#include <vector>

inline constexpr int kMinPartitions = 2;
inline constexpr int kMaxPartitions = 255;

// The positions in the order they are drawn: first from the anchor towards
// `high`, then towards `low`. A count outside 2..255 (only a damaged
// configuration holds one) gives no lines at all.
std::vector<std::int32_t> PartitionPositions(std::int32_t zero, std::int32_t low,
                                             std::int32_t high, int partitions);
