#pragma once
// The samples of the current measurement, in acquisition order (Time never
// decreases along the series).
//
// The capacity is fixed when the series is created and never grows. The run
// stops at 16000 samples, which leaves room below the default capacity of
// 16100 for the extra entry that saving adds for a moment. The points sit in
// one contiguous block reserved once, because every repaint walks all of them.
//
// One stored sample, created by the sampling tick. Byte image, 12 bytes (the
// payload of a sample entry in a data file):
//   offset 0  Real6  Time       seconds since the start of the run, pauses not counted
//   offset 6  Real6  Potential  electrode potential in volts, after calibration

#include "core/real6.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr std::size_t kSamplePointSize = 12;

struct SamplePoint {
    static constexpr std::size_t kSize = kSamplePointSize;

    Real6 Time;
    Real6 Potential;

    static SamplePoint Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;

    bool operator==(const SamplePoint&) const = default;
};

inline constexpr std::size_t kSeriesCapacity = 16100;

class SampleSeries {
public:
    using const_iterator = std::vector<SamplePoint>::const_iterator;

    explicit SampleSeries(std::size_t capacity = kSeriesCapacity);
    // A copy reserves its full capacity too; a moved series keeps its block.
    SampleSeries(const SampleSeries& other);
    SampleSeries& operator=(const SampleSeries& other);
    SampleSeries(SampleSeries&& other) noexcept;
    SampleSeries& operator=(SampleSeries&& other) noexcept;

    std::size_t Count() const { return points_.size(); }
    std::size_t Capacity() const { return capacity_; }
    bool IsEmpty() const { return points_.empty(); }
    bool IsFull() const { return points_.size() >= capacity_; }

    // The point at index i (0-based); throws std::out_of_range past Count().
    const SamplePoint& At(std::size_t i) const { return points_.at(i); }
    // For changing the point: the series counts as changed.
    SamplePoint& At(std::size_t i)
    {
        SamplePoint& point = points_.at(i);
        revision_ = NextRevision();
        return point;
    }

    // A stamp of the contents, for caches of what is drawn from them: every
    // change gives a new one, unique among all series of the program; a
    // copy shares its original's until either changes. Never the length alone.
    std::uint64_t Revision() const { return revision_; }

    // Adds p at the end; false, leaving the series unchanged, when it is full.
    bool Append(const SamplePoint& p);
    // Takes the last entry out of the series and hands it to the caller;
    // nothing when the series is empty.
    std::optional<SamplePoint> RemoveLast();
    // Empties the series; the capacity stays.
    void ReleaseAll();

    // Visits the points in order.
    const_iterator begin() const { return points_.begin(); }
    const_iterator end() const { return points_.end(); }

private:
    static std::uint64_t NextRevision();

    std::size_t capacity_;
    std::vector<SamplePoint> points_;
    std::uint64_t revision_ = NextRevision();
};
