/*
 * Checks the 732-byte header block of a measurement: 640 bytes of description, four axis texts,
 * the damping and the period. The expected default image is built from byte runs and compared with
 * what the class writes and reads. Other tests map fields to offsets, compare the description
 * accessors with the named members, and feed random bytes through reading and writing. Those
 * random blocks matter because a field has to keep stored bytes that its text or value does not
 * show.
 */
#include "core/measurement_header.h"

#include "testsupport/default_record_images.h"
#include "testsupport/record_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

using HeaderImage = std::array<std::uint8_t, kHeaderSize>;

// The image starts as zeros, so a byte that no run covers is expected to be zero.
HeaderImage ExpectedDefaultImage()
{
    HeaderImage image{};
    PutRuns(image, DefaultHeaderRuns());
    return image;
}

TEST(MeasurementHeaderTest, SizeIs732)
{
    EXPECT_EQ(kHeaderSize, 732u);
    EXPECT_EQ(MeasurementHeader::kSize, 732u);
}

TEST(MeasurementHeaderTest, DefaultHeaderHasTheDocumentedBytes)
{
    ExpectSameImage(ImageOf(DefaultHeader()), ExpectedDefaultImage());
}

TEST(MeasurementHeaderTest, DefaultImageReadsAsTheDefaultFields)
{
    const auto h = MeasurementHeader::Read(ExpectedDefaultImage());
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        EXPECT_EQ(h.DescriptionLine(i).Text(), "") << i;
    EXPECT_EQ(h.TimeMinText.Text(), "0");
    EXPECT_EQ(h.TimeMaxText.Text(), "100 s");
    EXPECT_EQ(h.PotentialMinText.Text(), "-1");
    EXPECT_EQ(h.PotentialMaxText.Text(), "1 V");
    EXPECT_EQ(h.Damping, 50);
    // The period is stored in a binary format that cannot hold 0.01 exactly, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(h.Period.Value()), 0.01, 1e-14);
}

TEST(MeasurementHeaderTest, AllZeroBlockLoadsWithEmptyAxisTexts)
{
    // Zeros are read as they stand: no default axis text, damping or period is put in their place.
    const auto h = MeasurementHeader::Read(HeaderImage{});
    EXPECT_EQ(h.TimeMinText.Text(), "");
    EXPECT_EQ(h.PotentialMaxText.Text(), "");
    EXPECT_EQ(h.Damping, 0);
    EXPECT_EQ(h.Period.Value(), 0.0L);
}

TEST(MeasurementHeaderTest, EachFieldOccupiesItsOwnBytes)
{
    using F = FieldFootprint<MeasurementHeader>;
    // The fields lie end to end: four texts of 64 bytes, the note lines from 256 to 639, four axis
    // texts of 21 bytes from 640 to 723, then 2 bytes of damping and 6 of period, ending at 732.
    std::vector<F> fields = {
        {"DateText", 0, 64, [](auto& h) { h.DateText.SetText("12.03.1996"); }},
        {"TimeText", 64, 64, [](auto& h) { h.TimeText.SetText("10:15:00"); }},
        {"NameText", 128, 64, [](auto& h) { h.NameText.SetText("Pt in KCl"); }},
        {"OperatorText", 192, 64, [](auto& h) { h.OperatorText.SetText("J. N."); }},
        {"TimeMinText", 640, 21, [](auto& h) { h.TimeMinText.SetText("0"); }},
        {"TimeMaxText", 661, 21, [](auto& h) { h.TimeMaxText.SetText("2 min"); }},
        {"PotentialMinText", 682, 21, [](auto& h) { h.PotentialMinText.SetText("-500 mV"); }},
        {"PotentialMaxText", 703, 21, [](auto& h) { h.PotentialMaxText.SetText("1 V"); }},
        {"Damping", 724, 2, [](auto& h) { h.Damping = static_cast<std::int16_t>(~h.Damping); }},
        {"Period", 726, 6, [](auto& h) { h.Period = Real6::FromValue(h.Period.Value() == 1 ? 2 : 1).value(); }},
    };
    for (std::size_t k = 0; k < kNoteLineCount; ++k)
        fields.push_back({"NoteLines[" + std::to_string(k) + "]", 256 + 64 * k, 64,
                          [k](auto& h) { h.NoteLines[k].SetText("note " + std::to_string(k)); }});
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        fields.push_back({"DescriptionLine(" + std::to_string(i) + ")", 64 * i, 64,
                          [i](auto& h) { h.DescriptionLine(i).SetText("line"); }});
    ExpectFootprints(fields, 1);
}

TEST(MeasurementHeaderTest, DescriptionLinesAreTheTenTextsInControlOrder)
{
    MeasurementHeader h;
    const std::array<const DescriptionText*, kDescriptionLineCount> in_order = {
        &h.DateText,     &h.TimeText,     &h.NameText,     &h.OperatorText, &h.NoteLines[0],
        &h.NoteLines[1], &h.NoteLines[2], &h.NoteLines[3], &h.NoteLines[4], &h.NoteLines[5]};
    const MeasurementHeader& ch = h;
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i) {
        // Comparing addresses shows that the accessor returns the member itself and not a copy,
        // for both the const and the non-const overload.
        EXPECT_EQ(&h.DescriptionLine(i), in_order[i]) << i;
        EXPECT_EQ(&ch.DescriptionLine(i), in_order[i]) << i;
    }
    EXPECT_THROW(h.DescriptionLine(kDescriptionLineCount), std::out_of_range);
}

TEST(MeasurementHeaderTest, DescriptionCopyAndSetTouchOnlyTheFirst640Bytes)
{
    // Random bytes also fill the part of a text behind its terminator, so a copy that carried only
    // the visible text would fail the comparison below.
    const auto original = RandomImage<kHeaderSize>(2);
    auto h = MeasurementHeader::Read(original);
    auto lines = h.CopyDescription();
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        EXPECT_EQ(lines[i], h.DescriptionLine(i)) << i;

    // Unchanged lines come back byte for byte.
    h.SetDescription(lines);
    ExpectSameImage(ImageOf(h), original);

    lines[0].SetText("01.02.1997");
    lines[9].SetText("last note");
    h.SetDescription(lines);
    EXPECT_EQ(h.DateText.Text(), "01.02.1997");
    EXPECT_EQ(h.NoteLines[5].Text(), "last note");
    const auto written = ImageOf(h);
    // ASSERT stops at the first difference instead of reporting up to 92 of them.
    for (std::size_t i = 640; i < kHeaderSize; ++i)
        ASSERT_EQ(written[i], original[i]) << i;
}

TEST(MeasurementHeaderTest, ReadThenWriteReproducesAnyBlock)
{
    for (std::uint32_t seed : {3u, 4u, 5u})
        ExpectRoundTrip<MeasurementHeader>(seed);

    // A period with E = 0 and other bytes set, and texts without terminators.
    auto image = RandomImage<kHeaderSize>(6);
    const std::array<std::uint8_t, 6> odd_zero = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
    for (std::size_t i = 0; i < 6; ++i)
        image[726 + i] = odd_zero[i];
    // Bytes 0 to 723 are all the texts. With no zero byte left in them, each text must end at its
    // field width, 64 or 21, and not run on into the next field.
    for (std::size_t i = 0; i < 724; ++i)
        image[i] = image[i] == 0 ? 'x' : image[i];
    const auto h = MeasurementHeader::Read(image);
    EXPECT_EQ(h.Period.Value(), 0.0L);
    EXPECT_EQ(h.DateText.Text().size(), 64u);
    EXPECT_EQ(h.PotentialMaxText.Text().size(), 21u);
    // Reading gave a period of 0, yet the odd bytes behind its zero exponent must be written back.
    ExpectSameImage(ImageOf(h), image);
}

}  // namespace
