#pragma once
// The whole image of the configuration file: the ten methods with their names,
// the number of methods, the selected one and the saved settings.
//
// Byte image, 7771 bytes:
//   offset    0  header x 10   Methods         one MeasurementHeader (732 bytes) per method, 0 first
//   offset 7320  char[21] x 10 MethodNames     up to 20 characters each
//   offset 7530  byte          LastMethod      index of the last method in use; LastMethod + 1 methods
//   offset 7531  byte          CurrentMethod   index of the selected method
//   offset 7532  settings      SavedSettings   SettingsBlock (239 bytes)
//
// Reading takes the indexes as stored; keeping LastMethod <= 9 and
// CurrentMethod <= LastMethod is the concern of whoever loads the file.

#include "core/measurement_header.h"
#include "core/settings_block.h"
#include "core/text_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kConfigSize = 7771;
inline constexpr std::size_t kMethodCount = 10;
inline constexpr std::size_t kMethodNameSize = 21;

using MethodName = CharField<kMethodNameSize>;

struct ConfigRecord {
    static constexpr std::size_t kSize = kConfigSize;

    std::array<MeasurementHeader, kMethodCount> Methods;
    std::array<MethodName, kMethodCount> MethodNames;
    std::uint8_t LastMethod = 0;
    std::uint8_t CurrentMethod = 0;
    SettingsBlock SavedSettings;

    static ConfigRecord Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// Ten default headers, one method named "Standard" (the other names empty),
// method 0 selected, the default settings.
ConfigRecord DefaultConfig();
