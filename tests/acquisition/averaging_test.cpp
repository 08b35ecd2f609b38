// The averaging loop of a sampling tick, on the fake modules' clock.

#include "acquisition/averaging.h"
#include "testsupport/fake_modules.h"

#include <gtest/gtest.h>

namespace {

TEST(Averaging, ConvertsForTheWholeWindowAndAtLeastOnce)
{
    struct Case {
        std::int32_t window;
        long double stepPerClockRead;  // ms the clock moves each time it is read
        int conversions;
    };
    const Case cases[] = {
        {0, 1.0L, 1},      // the clock moves 1 ms between start and first check
        {0, 0.25L, 4},     // damping 0: until the clock has moved at all
        {10, 1.0L, 11},    // until more than 10 ms have passed
        {-20, 1.0L, 1},    // a negative window still converts once
        {200, 50.0L, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        FakeModules fake;
        fake.SetClock(1000);
        fake.SetClockStep(c.stepPerClockRead);
        fake.QueueReading(0.5L);
        const AveragedReading reading = AverageReadings(fake, fake, c.window);
        EXPECT_EQ(reading.Conversions, c.conversions);
        EXPECT_EQ(fake.CountCalls("ViroConvert"), std::size_t(c.conversions));
        EXPECT_EQ(fake.CountCalls("ViroResult"), std::size_t(c.conversions));
        EXPECT_DOUBLE_EQ(double(reading.Mean()), 0.5);
    }
}

TEST(Averaging, EachConversionPrecedesItsResult)
{
    FakeModules fake;
    fake.SetClockStep(1.0L);
    fake.QueueReadings({0.1L, 0.2L});
    AverageReadings(fake, fake, 1);
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"BexanMilliseconds()", "ViroConvert()",
                                                      "ViroResult()", "BexanMilliseconds()",
                                                      "ViroConvert()", "ViroResult()",
                                                      "BexanMilliseconds()"}));
}

TEST(Averaging, TheClockMayWrapDuringTheWindow)
{
    FakeModules fake;
    fake.SetClock(std::numeric_limits<std::int32_t>::max() - 2);
    fake.SetClockStep(1.0L);
    const AveragedReading reading = AverageReadings(fake, fake, 5);
    EXPECT_EQ(reading.Conversions, 6);
    EXPECT_EQ(ElapsedMilliseconds(std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()),
              1);
}

TEST(Averaging, TheSumIsHeldAtStoragePrecision)
{
    // 1 + 2^-45 cannot be held by a 39-bit fraction: each addition of the
    // small reading is lost, as in the stored running sum.
    FakeModules fake;
    fake.SetClockStep(1.0L);
    fake.QueueReadings({1.0L, 0x1p-45L, 0x1p-45L});
    const AveragedReading reading = AverageReadings(fake, fake, 2);
    EXPECT_EQ(reading.Conversions, 3);
    EXPECT_EQ(reading.Sum, 1.0L);
}

}  // namespace
