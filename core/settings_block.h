#pragma once
// The settings that are not part of a measurement: the live `Settings` of the
// program and the `SavedSettings` of the configuration.
//
// Byte image, 239 bytes:
//   offset   0  byte      Electrodes         electrode configuration 2, 3 or 4
//   offset   1  bool      StopAtMaxTime      stop the run at the end of the time axis
//   offset   2  record    GraphSettings      80 bytes
//   offset  82  4 bytes   Reserved           zero when written by the program; kept as read
//   offset  86  char[68]  CurrentDirectory   where the file dialogs open
//   offset 154  record    PageSettings       82 bytes
//   offset 236  byte      ConverterInput     input of the analog-to-digital converter
//   offset 237  int16     SlopeAnalysis      405 when slope analysis is on, 0 when off

#include "core/graph_settings.h"
#include "core/page_settings.h"
#include "core/text_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A one-byte bool of a stored record: 0 is false, any other value true.
//
// The byte is kept as read, so an odd value (say 0x5A) survives a rewrite of
// the record; a value the program sets is stored as 1 or 0.
class StoredBool {
public:
    constexpr StoredBool() = default;
    constexpr StoredBool(bool v) : raw_(v ? 1 : 0) {}

    static constexpr StoredBool FromByte(std::uint8_t raw)
    {
        StoredBool b;
        b.raw_ = raw;
        return b;
    }

    constexpr operator bool() const { return raw_ != 0; }
    constexpr std::uint8_t Byte() const { return raw_; }

private:
    std::uint8_t raw_ = 0;
};

inline constexpr std::size_t kSettingsSize = 239;
inline constexpr std::size_t kDirectoryTextSize = 68;

struct SettingsBlock {
    static constexpr std::size_t kSize = kSettingsSize;

    std::uint8_t Electrodes = 0;
    StoredBool StopAtMaxTime;
    ::GraphSettings GraphSettings;
    std::array<std::uint8_t, 4> Reserved{};
    CharField<kDirectoryTextSize> CurrentDirectory;
    ::PageSettings PageSettings;
    std::uint8_t ConverterInput = 0;
    std::int16_t SlopeAnalysis = 0;

    static SettingsBlock Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// Two electrodes, no stop at the maximum time, the default graph and page
// settings, no current directory, converter input 2, slope analysis off.
SettingsBlock DefaultSettings();
