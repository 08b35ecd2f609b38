/*
 * Maps the settings record to and from its fixed byte image and supplies the starting values. Read
 * and Write go through one table of offsets, so the two directions agree on the layout. The nested
 * graph and page records and the directory text convert their own slices.
 */
#include "core/settings_block.h"

#include "core/byte_io.h"

namespace {
constexpr std::size_t kElectrodesAt = 0;
constexpr std::size_t kStopAtMaxTimeAt = 1;
constexpr std::size_t kGraphSettingsAt = 2;
constexpr std::size_t kReservedAt = 82;
constexpr std::size_t kCurrentDirectoryAt = 86;
constexpr std::size_t kPageSettingsAt = 154;
constexpr std::size_t kConverterInputAt = 236;
constexpr std::size_t kSlopeAnalysisAt = 237;
// These checks tie a field's end to the next field's start, so a nested record that changes size
// stops the build: 2 + 80 = 82, 86 + 68 = 154, 154 + 82 = 236.
static_assert(kGraphSettingsAt + kGraphSettingsSize == kReservedAt);
static_assert(kCurrentDirectoryAt + kDirectoryTextSize == kPageSettingsAt);
static_assert(kPageSettingsAt + kPageSettingsSize == kConverterInputAt);
static_assert(kSlopeAnalysisAt + 2 == kSettingsSize);
}  // namespace

SettingsBlock SettingsBlock::Read(std::span<const std::uint8_t, kSize> image)
{
    SettingsBlock s;
    s.Electrodes = ReadU8(image, kElectrodesAt);
    // FromByte keeps the raw byte; going through the bool constructor would turn 0x5A into 1.
    s.StopAtMaxTime = StoredBool::FromByte(ReadU8(image, kStopAtMaxTimeAt));
    // The leading :: reaches the type, which the member of the same name hides inside this struct.
    s.GraphSettings = ::GraphSettings::Read(SliceAt<kGraphSettingsSize>(image, kGraphSettingsAt));
    for (std::size_t i = 0; i < s.Reserved.size(); ++i)
        s.Reserved[i] = ReadU8(image, kReservedAt + i);
    s.CurrentDirectory = CharField<kDirectoryTextSize>::Read(SliceAt<kDirectoryTextSize>(image, kCurrentDirectoryAt));
    s.PageSettings = ::PageSettings::Read(SliceAt<kPageSettingsSize>(image, kPageSettingsAt));
    s.ConverterInput = ReadU8(image, kConverterInputAt);
    s.SlopeAnalysis = ReadInt16(image, kSlopeAnalysisAt);
    return s;
}

void SettingsBlock::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteU8(image, kElectrodesAt, Electrodes);
    WriteU8(image, kStopAtMaxTimeAt, StopAtMaxTime.Byte());
    GraphSettings.Write(SliceAt<kGraphSettingsSize>(image, kGraphSettingsAt));
    for (std::size_t i = 0; i < Reserved.size(); ++i)
        WriteU8(image, kReservedAt + i, Reserved[i]);
    CurrentDirectory.Write(SliceAt<kDirectoryTextSize>(image, kCurrentDirectoryAt));
    PageSettings.Write(SliceAt<kPageSettingsSize>(image, kPageSettingsAt));
    WriteU8(image, kConverterInputAt, ConverterInput);
    WriteInt16(image, kSlopeAnalysisAt, SlopeAnalysis);
}

SettingsBlock DefaultSettings()
{
    // Reserved is not assigned below and stays zero from its member initialiser.
    SettingsBlock s;
    s.Electrodes = 2;
    s.StopAtMaxTime = false;
    s.GraphSettings = DefaultGraphSettings();
    s.CurrentDirectory = {};
    s.PageSettings = DefaultPageSettings();
    s.ConverterInput = 2;
    s.SlopeAnalysis = 0;
    return s;
}
