#pragma once
// Whether a process recorded by its id and start time still runs, for the
// files that running copies of the program leave for each other (module
// claims, run journals).

#include <cstdint>
#include <optional>

// The start time of a process in clock ticks since boot (field 22 of
// /proc/<pid>/stat), or nothing when it cannot be read.
std::optional<std::uint64_t> ProcessStartTime(long long pid);

// The process has ended, or its id now belongs to a later process (its start
// time differs from `startTime`; 0 means unknown and is not compared).
bool ProcessIsGone(long long pid, std::uint64_t startTime);
