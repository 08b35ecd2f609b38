/*
 * Converts calibration records to and from their byte image and builds the neutral record. Reading
 * and writing walk the same list of table pointers, so the order of that list decides the stored
 * layout. Entries pass through as Real6 values without any arithmetic.
 */
#include "calibration/calibration_record.h"

#include "core/byte_io.h"

namespace {

static_assert(kCalibrationRecordSize == 384);

// The tables in the order they are stored.
template <class Record>
auto TablesOf(Record& r)
{
    // Pointers rather than copies let Read fill its record through the list; for a const record
    // they point to const tables.
    return std::array{&r.ZeroA,         &r.GainA,         &r.ZeroB,      &r.GainB,
                      &r.ConverterZero, &r.ConverterGain, &r.OutputZero, &r.OutputGain};
}

CalibrationTable Filled(long double value)
{
    CalibrationTable table;
    // The result is dereferenced unchecked, so pass only values a Real6 can hold.
    table.fill(*Real6::FromValue(value));
    return table;
}

}  // namespace

CalibrationRecord CalibrationRecord::Read(std::span<const std::uint8_t, kSize> image)
{
    CalibrationRecord record;
    const auto tables = TablesOf(record);
    // Table 5, entry 2 lies at 48 x 5 + 6 x 2 = 252.
    for (std::size_t k = 0; k < kCalibrationTables; ++k)
        for (std::size_t i = 0; i < kCalibrationRanges; ++i)
            (*tables[k])[i] = ReadReal6(image, kCalibrationTableSize * k + 6 * i);
    return record;
}

void CalibrationRecord::Write(std::span<std::uint8_t, kSize> image) const
{
    const auto tables = TablesOf(*this);
    for (std::size_t k = 0; k < kCalibrationTables; ++k)
        for (std::size_t i = 0; i < kCalibrationRanges; ++i)
            WriteReal6(image, kCalibrationTableSize * k + 6 * i, (*tables[k])[i]);
}

CalibrationRecord DefaultCalibration()
{
    const CalibrationTable zero = Filled(0.0L);
    const CalibrationTable one = Filled(1.0L);
    // Relies on the members being declared as alternating zero and gain tables.
    return CalibrationRecord{zero, one, zero, one, zero, one, zero, one};
}
