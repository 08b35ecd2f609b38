#pragma once
// What the GRAPH_SETUP dialog's controls mean: the "Mark type" radio buttons
// as pen styles of the partition lines, and the partition count entry.

#include <cstdint>
#include <optional>
#include <string_view>

// The radio buttons of "Mark type", in the order of their ids.
inline constexpr int kMarkNoneButton = 103;    // "none": null pen
inline constexpr int kMarkDotsButton = 104;    // "dots": dotted
inline constexpr int kMarkDashButton = 105;    // "dash line": dashed
inline constexpr int kMarkSolidButton = 106;   // "solid line": solid

inline constexpr int kFewestPartitions = 2;
inline constexpr int kMostPartitions = 255;

// The mark style a radio button stands for; nothing for another id.
std::optional<std::int16_t> MarkStyleForButton(int id);
// The radio button of a mark style; nothing for a style without one (only a
// damaged configuration file holds such a style).
std::optional<int> ButtonForMarkStyle(std::int16_t markStyle);

// The partition count typed: a whole number from 2 to 255, nothing else.
std::optional<std::int16_t> AcceptPartitionEntry(std::string_view text);
