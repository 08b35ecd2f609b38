/*
 * Converts the configuration between its fixed 7771-byte image and a ConfigRecord. Read and Write
 * go through the same offsets and hand each method header, method name and the settings block to
 * its own type as a fixed-size slice, so a layout change must be made in both. DefaultConfig fills
 * a record without any image.
 */
#include "core/config_record.h"

#include "core/byte_io.h"

namespace {
constexpr std::size_t kMethodsAt = 0;
constexpr std::size_t kMethodNamesAt = 7320;
constexpr std::size_t kLastMethodAt = 7530;
constexpr std::size_t kCurrentMethodAt = 7531;
constexpr std::size_t kSavedSettingsAt = 7532;
// These checks tie the offsets to the part sizes: 10 headers of 732 bytes end at 7320, and 10
// names of 21 bytes end at 7530.
static_assert(kMethodsAt + kMethodCount * kHeaderSize == kMethodNamesAt);
static_assert(kMethodNamesAt + kMethodCount * kMethodNameSize == kLastMethodAt);
static_assert(kSavedSettingsAt + kSettingsSize == kConfigSize);
}  // namespace

ConfigRecord ConfigRecord::Read(std::span<const std::uint8_t, kSize> image)
{
    ConfigRecord c;
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        c.Methods[i] = MeasurementHeader::Read(SliceAt<kHeaderSize>(image, kMethodsAt + i * kHeaderSize));
        // Headers and names lie in two separate runs: method 1 has its header at 732 but its name
        // at 7320 + 21 = 7341.
        c.MethodNames[i] = MethodName::Read(SliceAt<kMethodNameSize>(image, kMethodNamesAt + i * kMethodNameSize));
    }
    c.LastMethod = ReadU8(image, kLastMethodAt);
    c.CurrentMethod = ReadU8(image, kCurrentMethodAt);
    c.SavedSettings = SettingsBlock::Read(SliceAt<kSettingsSize>(image, kSavedSettingsAt));
    return c;
}

void ConfigRecord::Write(std::span<std::uint8_t, kSize> image) const
{
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        Methods[i].Write(SliceAt<kHeaderSize>(image, kMethodsAt + i * kHeaderSize));
        MethodNames[i].Write(SliceAt<kMethodNameSize>(image, kMethodNamesAt + i * kMethodNameSize));
    }
    WriteU8(image, kLastMethodAt, LastMethod);
    WriteU8(image, kCurrentMethodAt, CurrentMethod);
    SavedSettings.Write(SliceAt<kSettingsSize>(image, kSavedSettingsAt));
}

ConfigRecord DefaultConfig()
{
    ConfigRecord c;
    c.Methods.fill(DefaultHeader());
    c.MethodNames.fill(MethodName{});
    c.MethodNames[0].SetText("Standard");
    c.LastMethod = 0;
    c.CurrentMethod = 0;
    c.SavedSettings = DefaultSettings();
    return c;
}
