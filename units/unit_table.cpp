#include "units/unit_table.h"

#include <algorithm>

namespace {

// Every factor is the Real6 nearest to its decimal: the long double literal
// is correctly rounded, and rounding it once more to 40 bits lands on the
// same Real6 for each of these decimals.
UnitEntry Row(const char* name, long double factor)
{
    return UnitEntry{name, *Real6::FromValue(factor)};
}

ActiveUnitTable& MutableActiveUnits()
{
    static ActiveUnitTable table;
    return table;
}

}  // namespace

const std::array<UnitEntry, 7>& TimeUnitTable()
{
    static const std::array<UnitEntry, 7> table{
        Row("s", 1.0L),     Row("min", 60.0L), Row("h", 3600.0L), Row("ms", 1e-3L),
        Row("us", 1e-6L),   Row("ns", 1e-9L),  Row("ps", 1e-12L),
    };
    return table;
}

const std::array<UnitEntry, 4>& PotentialUnitTable()
{
    static const std::array<UnitEntry, 4> table{
        Row("V", 1.0L), Row("mV", 1e-3L), Row("uV", 1e-6L), Row("kV", 1e3L),
    };
    return table;
}

const ActiveUnitTable& ActiveUnits() { return MutableActiveUnits(); }

void LoadActiveUnitTable(std::span<const UnitEntry> rows)
{
    ActiveUnitTable& active = MutableActiveUnits();
    const std::size_t count = std::min(rows.size(), kActiveUnitRows);
    for (std::size_t i = 0; i < count; ++i) {
        active.Rows[i].Name = rows[i].Name.substr(0, kUnitNameChars);
        active.Rows[i].Factor = rows[i].Factor;
    }
    active.Count = static_cast<std::uint8_t>(count);
}
