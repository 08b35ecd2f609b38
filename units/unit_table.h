#pragma once
// The units an axis text may carry, and the scratch table a parse runs against.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/real6.h"

struct UnitEntry {
    std::string Name;  // as typed and shown, case-sensitive, at most 4 characters
    Real6 Factor;      // base units (seconds or volts) in one of this unit
};

// Rows are searched from the last to the first, so every prefixed unit
// ("ms", "mV", ...) is tried before the bare one it contains ("s", "V").
const std::array<UnitEntry, 7>& TimeUnitTable();       // s min h ms us ns ps
const std::array<UnitEntry, 4>& PotentialUnitTable();  // V mV uV kV

constexpr std::size_t kActiveUnitRows = 7;
constexpr std::size_t kUnitNameChars = 4;

// The program-wide table that ParseAxisRange reads. It means nothing between
// parses: each ParseTimeRange and ParsePotentialRange loads its own table first.
struct ActiveUnitTable {
    std::array<UnitEntry, kActiveUnitRows> Rows;
    std::uint8_t Count = 0;
};

const ActiveUnitTable& ActiveUnits();

// Copies up to 7 rows into the active table, names cut to 4 characters.
void LoadActiveUnitTable(std::span<const UnitEntry> rows);
