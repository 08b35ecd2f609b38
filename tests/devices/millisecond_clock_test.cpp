/*
 * Checks the millisecond counter and the delays of the simulated BexanModule against the steady
 * clock of the standard library. WrapMilliseconds is tested alone with fixed numbers, since it
 * reduces a 64-bit count to the signed 32 bits of the counter. The other tests build a module set,
 * then sleep or delay and compare the times. These run in real time, so their upper limits leave
 * room for scheduling.
 */
#include "devices/millisecond_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_test_options.h"
#include "devices/simulated_modules.h"
#include "testsupport/real6_literals.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The shortest wall time of `runs` calls of BexanDelay(ms), in
// milliseconds. It must not fall below the time asked, and it bounds the
// delay from above too: a delay that is always too long shows in the
// shortest run, while a run stretched by the scheduler on a loaded machine
// does not.
struct DelayTimes {
    double shortest;
};

DelayTimes TimeDelay(BexanModule& bexan, long double ms, int runs = 15)
{
    using namespace std::chrono;
    // Starting at infinity lets the first run set the value; with no runs the result stays
    // infinite.
    double shortest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        // The steady clock cannot be set back or forward, so a time adjustment during a run does
        // not distort the measurement.
        const auto start = steady_clock::now();
        bexan.BexanDelay(R6(ms));
        shortest = std::min(shortest, duration<double, std::milli>(steady_clock::now() - start).count());
    }
    return {shortest};
}

TEST(WrapMilliseconds, ReducesModulo2To32AsASignedCount)
{
    // The sums just outside the range are formed in 64 bits, since kMax + 1 would overflow as a
    // 32-bit value. 4294967295 is one short of 2^32 and becomes -1; a thousand full turns plus 7
    // leave 7.
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {0, 0},
        {12345, 12345},
        {-1, -1},
        {kMax, kMax},
        {std::int64_t{kMax} + 1, kMin},
        {std::int64_t{kMax} + 10, kMin + 9},
        {std::int64_t{kMin} - 1, kMax},
        {4294967295LL, -1},
        {4294967296LL, 0},
        {4294967296LL * 1000 + 7, 7},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WrapMilliseconds(in), out) << in;
}

// Holds just the directory, so that each test can change the options before it builds its module
// set.
class SimulatedClock : public ::testing::Test {
protected:
    ScratchDirectory dir{CurrentDirectory::Keep};
};

TEST_F(SimulatedClock, CounterWrapsToNegativeAndDifferencesStayRight)
{
    auto options = OptionsIn(dir);
    // Six milliseconds from here the counter wraps, well within the 20 ms sleep below.
    options.clockStart = kMax - 5;
    SimulatedModuleSet set(options);
    BexanModule& bexan = *set.Modules().bexan;
    const std::int32_t before = bexan.BexanMilliseconds();
    EXPECT_GE(before, kMax - 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int32_t after = bexan.BexanMilliseconds();
    EXPECT_LT(after, 0) << "the counter wraps past INT32_MAX";
    // The elapsed time the program computes as a signed 32-bit difference.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(after) -
                                                   static_cast<std::uint32_t>(before));
    // The subtraction is done unsigned because signed overflow is undefined. From kMax - 5 to kMin
    // + 14, for example, it gives 20 although the second value is negative.
    EXPECT_GE(elapsed, 20);
    EXPECT_LT(elapsed, 1000);
}

TEST_F(SimulatedClock, CountsMillisecondsOfRealTime)
{
    SimulatedModuleSet set(OptionsIn(dir));
    BexanModule& bexan = *set.Modules().bexan;
    // Taken before the first count, and its counterpart after the second, so the wall time
    // encloses the counted time.
    const auto wallStart = std::chrono::steady_clock::now();
    const std::int32_t start = bexan.BexanMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::int32_t end = bexan.BexanMilliseconds();
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - wallStart)
                          .count();
    EXPECT_GE(end - start, 49);
    // One millisecond more allows for rounding: 50.9 ms of wall time is cut to 50, while counts
    // taken at 10.9 and 61.8 can read 10 and 61, a difference of 51.
    EXPECT_LE(end - start, wall + 1);
}

TEST_F(SimulatedClock, DelayOfATenthOfAMillisecond)
{
    SimulatedModuleSet set(OptionsIn(dir));
    const auto t = TimeDelay(*set.Modules().bexan, 0.1L);
    EXPECT_GE(t.shortest, 0.1);
    EXPECT_LT(t.shortest, 0.8) << "a fraction of a millisecond must not become a whole one";
}

TEST_F(SimulatedClock, DelaysOfWholeMilliseconds)
{
    SimulatedModuleSet set(OptionsIn(dir));
    for (const long double ms : {1.0L, 5.0L, 20.0L}) {
        SCOPED_TRACE(static_cast<double>(ms));
        // Five runs instead of fifteen keep the requested delays at 130 ms in total.
        const auto t = TimeDelay(*set.Modules().bexan, ms, 5);
        EXPECT_GE(t.shortest, static_cast<double>(ms));
        EXPECT_LT(t.shortest, static_cast<double>(ms) + 2.0);
    }
}

TEST_F(SimulatedClock, ZeroAndNegativeDelaysReturnAtOnce)
{
    SimulatedModuleSet set(OptionsIn(dir));
    // -1e30 lies far outside any 64-bit count, so the sign has to be examined before the delay is
    // converted to an integer duration.
    for (const long double ms : {0.0L, -5.0L, -1e30L}) {
        const auto t = TimeDelay(*set.Modules().bexan, ms, 5);
        EXPECT_LT(t.shortest, 0.05) << static_cast<double>(ms);
    }
}

}  // namespace
