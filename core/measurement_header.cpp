/*
 * Converts a measurement header to and from its 732-byte image and gives its ten description lines
 * a common index. The lines are separate members, so LineOf maps an index to a member, and Read,
 * Write, CopyDescription and SetDescription all loop through that mapping. The axis texts, damping
 * and period follow the lines at fixed offsets that Read and Write share.
 */
#include "core/measurement_header.h"

#include "core/byte_io.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kDescriptionAt = 0;
constexpr std::size_t kTimeMinAt = 640;
constexpr std::size_t kTimeMaxAt = 661;
constexpr std::size_t kPotentialMinAt = 682;
constexpr std::size_t kPotentialMaxAt = 703;
constexpr std::size_t kDampingAt = 724;
constexpr std::size_t kPeriodAt = 726;

// Ten lines of 64 bytes end at 640, four axis texts of 21 bytes fill 640 to 724, and the 6-byte
// period after the damping ends at 732.
static_assert(kDescriptionAt + kDescriptionLineCount * kDescriptionTextSize == kTimeMinAt);
static_assert(kPotentialMaxAt + kAxisTextSize == kDampingAt);
static_assert(kPeriodAt + 6 == kHeaderSize);

// Description lines in control order, as byte offsets into the block.
constexpr std::size_t DescriptionLineAt(std::size_t i) { return kDescriptionAt + i * kDescriptionTextSize; }

// Header is deduced as const or non-const, and auto& carries that through to the result, so both
// DescriptionLine overloads share one mapping.
template <class Header>
auto& LineOf(Header& h, std::size_t i)
{
    switch (i) {
    case 0: return h.DateText;
    case 1: return h.TimeText;
    case 2: return h.NameText;
    case 3: return h.OperatorText;
    default:
        // Cases 0 to 3 are handled above, so i is at least 4 and the unsigned subtraction cannot
        // wrap. Index 9 gives the last note line, 5; index 10 gives 6 and falls through to the
        // throw.
        if (i - 4 < kNoteLineCount)
            return h.NoteLines[i - 4];
        throw std::out_of_range("description line " + std::to_string(i));
    }
}

}  // namespace

DescriptionText& MeasurementHeader::DescriptionLine(std::size_t i)
{
    return LineOf(*this, i);
}

const DescriptionText& MeasurementHeader::DescriptionLine(std::size_t i) const
{
    return LineOf(*this, i);
}

DescriptionLines MeasurementHeader::CopyDescription() const
{
    DescriptionLines lines;
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        lines[i] = DescriptionLine(i);
    return lines;
}

// Replaces the ten lines in the index order CopyDescription uses, and leaves the axis texts,
// damping and period as they were.
void MeasurementHeader::SetDescription(const DescriptionLines& lines)
{
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        DescriptionLine(i) = lines[i];
}

MeasurementHeader MeasurementHeader::Read(std::span<const std::uint8_t, kSize> image)
{
    MeasurementHeader h;
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        h.DescriptionLine(i) = DescriptionText::Read(SliceAt<kDescriptionTextSize>(image, DescriptionLineAt(i)));
    h.TimeMinText = AxisText::Read(SliceAt<kAxisTextSize>(image, kTimeMinAt));
    h.TimeMaxText = AxisText::Read(SliceAt<kAxisTextSize>(image, kTimeMaxAt));
    h.PotentialMinText = AxisText::Read(SliceAt<kAxisTextSize>(image, kPotentialMinAt));
    h.PotentialMaxText = AxisText::Read(SliceAt<kAxisTextSize>(image, kPotentialMaxAt));
    h.Damping = ReadInt16(image, kDampingAt);
    h.Period = ReadReal6(image, kPeriodAt);
    return h;
}

void MeasurementHeader::Write(std::span<std::uint8_t, kSize> image) const
{
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        DescriptionLine(i).Write(SliceAt<kDescriptionTextSize>(image, DescriptionLineAt(i)));
    TimeMinText.Write(SliceAt<kAxisTextSize>(image, kTimeMinAt));
    TimeMaxText.Write(SliceAt<kAxisTextSize>(image, kTimeMaxAt));
    PotentialMinText.Write(SliceAt<kAxisTextSize>(image, kPotentialMinAt));
    PotentialMaxText.Write(SliceAt<kAxisTextSize>(image, kPotentialMaxAt));
    WriteInt16(image, kDampingAt, Damping);
    WriteReal6(image, kPeriodAt, Period);
}

MeasurementHeader DefaultHeader()
{
    MeasurementHeader h;
    h.TimeMinText.SetText("0");
    h.TimeMaxText.SetText("100 s");
    h.PotentialMinText.SetText("-1");
    h.PotentialMaxText.SetText("1 V");
    h.Damping = 50;
    // 0.01 has no finite binary fraction, so the period holds the nearest Real6 and Value() is not
    // exactly 0.01L. The value is well within range, so value() has a result to unwrap.
    h.Period = Real6::FromValue(0.01L).value();
    return h;
}
