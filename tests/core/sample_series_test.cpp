/*
 * Exercises the bounded point series together with the 12-byte stored image of a single point.
 * Points are built from plain numbers, appended until the series refuses, then read back through
 * At, the iterators and RemoveLast. Two properties run through the tests: the capacity is fixed
 * when a series is built and travels with copies, and the revision number identifies a state of
 * the contents. A changed series must show a revision it has not shown before, while a copy shares
 * its source's revision and a move takes it along.
 */
#include "core/sample_series.h"

#include "testsupport/record_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Both numbers must be ones Real6 can represent, because the conversion results are unwrapped on
// the spot with no fallback.
SamplePoint Point(long double time, long double potential)
{
    return {Real6::FromValue(time).value(), Real6::FromValue(potential).value()};
}

TEST(SamplePointTest, ByteImageIsTimeThenPotential)
{
    const SamplePoint p = Point(1.0L, -1.0L);
    // Six bytes per number, time first. The two halves hold 1 and -1 and differ only in their last
    // byte, 0x00 against 0x80, so swapped fields or a lost sign would show.
    const std::vector<std::uint8_t> expected = {0x81, 0, 0, 0, 0, 0x00, 0x81, 0, 0, 0, 0, 0x80};
    ExpectSameImage(ImageOf(p), expected);
    EXPECT_EQ(SamplePoint::Read(ImageOf(p)), p);
    ExpectRoundTrip<SamplePoint>(11);
}

TEST(SampleSeriesTest, NewSeriesIsEmptyWithTheDefaultCapacity)
{
    const SampleSeries s;
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.Capacity(), 16100u);
    // The literal is checked beside the constant, so changing kSeriesCapacity alone makes this
    // test fail.
    EXPECT_EQ(kSeriesCapacity, 16100u);
    EXPECT_EQ(s.begin(), s.end());
}

TEST(SampleSeriesTest, AppendFailsAtCapacityAndLeavesTheSeriesAsItWas)
{
    SampleSeries s;
    // The time equals the index, which makes the last accepted point recognisable later as 16099.
    for (std::size_t i = 0; i < kSeriesCapacity; ++i)
        ASSERT_TRUE(s.Append(Point(static_cast<long double>(i), 0.5L))) << i;
    EXPECT_EQ(s.Count(), kSeriesCapacity);
    // The refused point has values found nowhere else in the series, so overwriting the last slot
    // instead of refusing would show in the At check below.
    EXPECT_FALSE(s.Append(Point(-1.0L, -1.0L)));
    EXPECT_EQ(s.Count(), kSeriesCapacity);
    EXPECT_EQ(s.At(kSeriesCapacity - 1), Point(static_cast<long double>(kSeriesCapacity - 1), 0.5L));
}

TEST(SampleSeriesTest, SmallCapacityIsHonouredToo)
{
    SampleSeries s(2);
    EXPECT_TRUE(s.Append(Point(0, 0)));
    EXPECT_TRUE(s.Append(Point(1, 0)));
    EXPECT_FALSE(s.Append(Point(2, 0)));
    EXPECT_EQ(s.Count(), 2u);
}

TEST(SampleSeriesTest, PointsStayInPlaceWhileTheSeriesFills)
{
    // Everything is reserved up front: no append may move the points.
    SampleSeries s;
    s.Append(Point(0, 0));
    // The address is taken after the first append and compared after 16099 more. Storage that grew
    // by reallocating would normally give another address.
    const SamplePoint* first = &s.At(0);
    for (std::size_t i = 1; i < kSeriesCapacity; ++i)
        s.Append(Point(static_cast<long double>(i), 0));
    EXPECT_EQ(&s.At(0), first);
}

TEST(SampleSeriesTest, VisitsThePointsInOrder)
{
    SampleSeries s;
    const std::vector<SamplePoint> points = {Point(0, 0.1L), Point(0.5L, 0.2L), Point(1.0L, -0.3L)};
    for (const auto& p : points)
        s.Append(p);
    const std::vector<SamplePoint> visited(s.begin(), s.end());
    EXPECT_EQ(visited, points);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(s.At(i), points[i]);
    // An index equal to the count is already out of range and throws; it does not yield a default
    // point.
    EXPECT_THROW(s.At(points.size()), std::out_of_range);
}

TEST(SampleSeriesTest, AtGivesAWritablePoint)
{
    SampleSeries s;
    s.Append(Point(1, 1));
    // 0.25 is an exact binary fraction, so it survives the conversion to Real6 and can be compared
    // for equality.
    s.At(0).Potential = Real6::FromValue(0.25L).value();
    EXPECT_EQ(s.At(0).Potential.Value(), 0.25L);
}

TEST(SampleSeriesTest, RemoveLastHandsBackTheLastEntry)
{
    SampleSeries s;
    s.Append(Point(1, 1));
    s.Append(Point(2, 2));
    const auto last = s.RemoveLast();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, Point(2, 2));
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.At(0), Point(1, 1));
    EXPECT_TRUE(s.RemoveLast().has_value());
    // Removing from an empty series returns no value and leaves the count at 0; it does not throw.
    EXPECT_FALSE(s.RemoveLast().has_value());
    EXPECT_EQ(s.Count(), 0u);
}

TEST(SampleSeriesTest, RemovingTheExtraEntryOfAFullSeriesFreesOneSlot)
{
    SampleSeries s(3);
    s.Append(Point(0, 0));
    s.Append(Point(1, 0));
    s.Append(Point(2, 0));
    // The count goes from 3 to 2, so one append fits and the next is refused again at 3.
    s.RemoveLast();
    EXPECT_TRUE(s.Append(Point(3, 0)));
    EXPECT_FALSE(s.Append(Point(4, 0)));
}

TEST(SampleSeriesTest, ReleaseAllEmptiesAndKeepsTheCapacity)
{
    SampleSeries s(5);
    for (int i = 0; i < 5; ++i)
        s.Append(Point(i, 0));
    s.ReleaseAll();
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.Capacity(), 5u);
    EXPECT_EQ(s.begin(), s.end());
    // Five appends fit and the sixth fails, so the old limit is still enforced after the release
    // and not merely reported by Capacity.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(s.Append(Point(i, 1)));
    EXPECT_FALSE(s.Append(Point(9, 1)));
}

TEST(SampleSeriesTest, EveryChangeGivesANewRevisionAndOnlyACopySharesOne)
{
    SampleSeries s;
    // Keeps all revisions seen so far. Each step is compared with the whole list, so going back to
    // an earlier number fails too, even where the points are the same as before, as after
    // RemoveLast.
    std::vector<std::uint64_t> seen{s.Revision()};
    const auto changed = [&](const char* what) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s.Revision()), 0) << what;
        seen.push_back(s.Revision());
    };
    ASSERT_TRUE(s.Append(Point(1, 0.5L)));
    changed("append");
    ASSERT_TRUE(s.Append(Point(2, 0.5L)));
    changed("second append");
    // The write goes through the reference that At returned, not through a method of the series,
    // and the revision must still be a new one afterwards.
    s.At(1).Potential = Point(0, 0.25L).Potential;
    changed("a point changed through At");
    ASSERT_TRUE(s.RemoveLast());
    changed("remove last");
    s.ReleaseAll();
    changed("release all");

    // The same points built apart: same length, other revisions.
    SampleSeries a;
    SampleSeries b;
    // Equal points in equal order must not give equal revisions, so the number cannot be derived
    // from the length or the contents.
    for (SampleSeries* series : {&a, &b})
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(series->Append(Point(i, 0.1L)));
    EXPECT_NE(a.Revision(), b.Revision());

    SampleSeries copy(a);
    EXPECT_EQ(copy.Revision(), a.Revision());
    b = a;
    EXPECT_EQ(b.Revision(), a.Revision());
    const std::uint64_t before = a.Revision();
    // The revision moves with the points. The source has to take another one, since it is now
    // empty and would otherwise pass for the full series.
    SampleSeries moved(std::move(a));
    EXPECT_EQ(moved.Revision(), before);
    EXPECT_NE(a.Revision(), before);  // NOLINT: the moved-from series is another, empty one
    EXPECT_TRUE(a.IsEmpty());
    copy = std::move(moved);
    EXPECT_EQ(copy.Revision(), before);
    EXPECT_NE(moved.Revision(), before);  // NOLINT
}

TEST(SampleSeriesTest, CopyHasTheSameCapacityAndPoints)
{
    SampleSeries s(4);
    s.Append(Point(1, 2));
    SampleSeries copy = s;
    EXPECT_EQ(copy.Capacity(), 4u);
    EXPECT_EQ(copy.Count(), 1u);
    EXPECT_EQ(copy.At(0), Point(1, 2));
    // Starts with a different capacity, to show that assignment replaces the limit as well as the
    // points: 100 becomes 4.
    SampleSeries assigned(100);
    assigned = s;
    EXPECT_EQ(assigned.Capacity(), 4u);
    EXPECT_EQ(assigned.Count(), 1u);
    // One copied point plus three new ones reach the limit of 4, so the next append is refused.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(assigned.Append(Point(i, 0)));
    EXPECT_FALSE(assigned.Append(Point(9, 0)));
    EXPECT_EQ(s.Count(), 1u) << "the original is independent of its copies";
}

}  // namespace
