// What the GRAPH_SETUP controls mean: mark type buttons, the partition
// count entry, and colours going to and coming back from the chooser.

#include "graph/graph_setup_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkTypeButtons, MapBothWaysAndLeaveOtherStylesWithoutAButton)
{
    // Each pair is a button's id and the mark style it stands for, checked in both directions. The
    // styles don't follow the ids in one sequence: 104 to 106 count down from 2 to 0, while 103 is
    // 5, the style without partition lines.
    const std::pair<int, int> buttons[] = {{103, 5}, {104, 2}, {105, 1}, {106, 0}};
    for (const auto& [id, style] : buttons) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MarkStyleForButton(id), std::optional<std::int16_t>(style));
        EXPECT_EQ(ButtonForMarkStyle(std::int16_t(style)), std::optional<int>(id));
    }
    EXPECT_FALSE(MarkStyleForButton(102));
    EXPECT_FALSE(MarkStyleForButton(107));
    // 3 and 4 are pen styles the grid can draw, yet they have no button either.
    for (const std::int16_t damaged : {3, 4, 6, -1, 300}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(ButtonForMarkStyle(damaged));
    }
}

TEST(PartitionEntry, TakesWholeNumbersFromTwoTo255Only)
{
    // Leading spaces and a plus sign pass, a trailing space does not. 65538 would become 2 if cut
    // to 16 bits, so the range has to be checked before narrowing.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2", 2}, {"255", 255}, {"10", 10}, {"  7", 7}, {"+12", 12},
        {"1", std::nullopt}, {"256", std::nullopt}, {"0", std::nullopt},
        {"-5", std::nullopt}, {"", std::nullopt}, {"12.5", std::nullopt},
        {"10 ", std::nullopt}, {"1e1", std::nullopt}, {"ten", std::nullopt},
        {"65538", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<std::int16_t> got = AcceptPartitionEntry(text);
        // Ends the test on a mismatch, so that an empty result is never dereferenced below.
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, *expected);
        }
    }
}

TEST(ChooserColours, KeepTheStoredFourthByteOfColoursThatCameBackUnchanged)
{
    std::array<Colour, kCustomColorCount> stored{};
    stored.fill(kWhite);
    // The fourth bytes 7 and 9 have no place in the QColor shown, so they can only survive through
    // the stored array.
    stored[0] = Colour{10, 20, 30, 7};
    stored[1] = Colour{40, 50, 60, 9};
    std::array<QColor, kCustomColorCount> shown = ChooserColours(stored);
    EXPECT_EQ(shown[0], QColor(10, 20, 30));
    EXPECT_EQ(shown[2], QColor(255, 255, 255));

    shown[1] = QColor(1, 2, 3);
    shown[2] = QColor(0, 0, 255);
    TakeChooserColours(shown, stored);
    EXPECT_EQ(stored[0], (Colour{10, 20, 30, 7}));
    EXPECT_EQ(stored[1], Colour::Rgb(1, 2, 3));
    EXPECT_EQ(stored[2], Colour::Rgb(0, 0, 255));
    EXPECT_EQ(stored[3], kWhite);

    // One step of blue, 60 to 61, is enough to lose the 9.
    EXPECT_EQ(StoredColour(QColor(40, 50, 60), Colour{40, 50, 60, 9}), (Colour{40, 50, 60, 9}));
    EXPECT_EQ(StoredColour(QColor(40, 50, 61), Colour{40, 50, 60, 9}), Colour::Rgb(40, 50, 61));
}

}  // namespace
