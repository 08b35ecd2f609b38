/*
 * Checks that a configuration record keeps its fixed layout of 7771 bytes: ten method headers, ten
 * method names, two index bytes and the settings block. ExpectedDefaultImage builds the default
 * bytes independently of the record class, and the tests compare against it in both directions,
 * writing and reading. The footprint test then ties single fields to their offsets, and the round
 * trips show that arbitrary bytes survive.
 */
#include "core/config_record.h"

#include "testsupport/default_record_images.h"
#include "testsupport/record_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using ConfigImage = std::array<std::uint8_t, kConfigSize>;

std::unique_ptr<ConfigImage> ExpectedDefaultImage()
{
    auto image = std::make_unique<ConfigImage>();
    image->fill(0);
    for (std::size_t i = 0; i < kMethodCount; ++i)
        PutRuns(*image, DefaultHeaderRuns(), 732 * i);
    // The names start at 10 * 732 = 7320 and take 21 bytes each, so they end at 7530, where the
    // two index bytes follow. Only the first name is filled in; the other nine stay zero and read
    // as empty texts.
    PutRuns(*image, {{7320, TextBytes("Standard", 21)}, {7530, {0x00}}, {7531, {0x00}}});
    PutRuns(*image, DefaultSettingsRuns(), 7532);
    return image;
}

TEST(ConfigRecordTest, SizeIs7771)
{
    EXPECT_EQ(kConfigSize, 7771u);
    // 10 * 732 + 10 * 21 + 2 + 239 = 7771.
    EXPECT_EQ(kConfigSize, kMethodCount * kHeaderSize + kMethodCount * kMethodNameSize + 2 + kSettingsSize);
}

TEST(ConfigRecordTest, DefaultConfigHasTheDocumentedBytes)
{
    ExpectSameImage(ImageOf(DefaultConfig()), *ExpectedDefaultImage());
}

TEST(ConfigRecordTest, DefaultImageReadsAsOneStandardMethod)
{
    const auto c = ConfigRecord::Read(*ExpectedDefaultImage());
    EXPECT_EQ(c.MethodNames[0].Text(), "Standard");
    for (std::size_t i = 1; i < kMethodCount; ++i)
        EXPECT_EQ(c.MethodNames[i].Text(), "") << i;
    EXPECT_EQ(c.LastMethod, 0);
    EXPECT_EQ(c.CurrentMethod, 0);
    EXPECT_EQ(c.Methods[9].TimeMaxText.Text(), "100 s");
    EXPECT_EQ(c.SavedSettings.ConverterInput, 2);
}

TEST(ConfigRecordTest, EachFieldOccupiesItsOwnBytes)
{
    using F = FieldFootprint<ConfigRecord>;
    // The complement changes the field whatever it held before. It is cast back because ~ works on
    // an int.
    std::vector<F> fields = {
        {"LastMethod", 7530, 1, [](auto& c) { c.LastMethod = static_cast<std::uint8_t>(~c.LastMethod); }},
        {"CurrentMethod", 7531, 1, [](auto& c) { c.CurrentMethod = static_cast<std::uint8_t>(~c.CurrentMethod); }},
        {"SavedSettings", 7532, 239, [](auto& c) { c.SavedSettings = DefaultSettings(); }},
        // Last byte of the settings, to catch a block that ends early.
        {"SavedSettings.SlopeAnalysis", 7769, 2, [](auto& c) { c.SavedSettings.SlopeAnalysis = static_cast<std::int16_t>(~c.SavedSettings.SlopeAnalysis); }},
    };
    // The lambdas capture i by value, since they run after this loop has ended.
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        fields.push_back({"Methods[" + std::to_string(i) + "]", 732 * i, 732,
                          [i](auto& c) { c.Methods[i] = DefaultHeader(); }});
        // Switching between 1 and 2 makes sure the new period differs from the one already there.
        // The field is the last 6 bytes of its 732-byte header.
        fields.push_back({"Methods[" + std::to_string(i) + "].Period", 732 * i + 726, 6,
                          [i](auto& c) { c.Methods[i].Period = Real6::FromValue(c.Methods[i].Period.Value() == 1 ? 2 : 1).value(); }});
        fields.push_back({"MethodNames[" + std::to_string(i) + "]", 7320 + 21 * i, 21,
                          [i](auto& c) { c.MethodNames[i].SetText("Method " + std::to_string(i)); }});
    }
    ExpectFootprints(fields, 31);
}

TEST(ConfigRecordTest, ReadThenWriteReproducesAnyRecord)
{
    for (std::uint32_t seed : {32u, 33u, 34u})
        ExpectRoundTrip<ConfigRecord>(seed);
}

TEST(ConfigRecordTest, IndexesAreTakenAsStored)
{
    // There are ten methods, so 12 and 200 point at none of them. Read must neither refuse nor
    // clamp them, which means code that uses an index has to check its range first.
    auto image = ExpectedDefaultImage();
    (*image)[7530] = 12;
    (*image)[7531] = 200;
    const auto c = ConfigRecord::Read(*image);
    EXPECT_EQ(c.LastMethod, 12);
    EXPECT_EQ(c.CurrentMethod, 200);
}

}  // namespace
