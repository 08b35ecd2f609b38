/*
 * Holds a bounded run of samples in a block reserved up front and marks its state with a revision
 * stamp. Samples enter and leave only at the end, so their order is kept. Adding, removing or
 * clearing draws a fresh stamp from one counter shared by all series, while a copy takes over its
 * source's stamp.
 */
#include "core/sample_series.h"

#include "core/byte_io.h"

#include <atomic>
#include <utility>

SamplePoint SamplePoint::Read(std::span<const std::uint8_t, kSize> image)
{
    return {ReadReal6(image, 0), ReadReal6(image, 6)};
}

void SamplePoint::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteReal6(image, 0, Time);
    WriteReal6(image, 6, Potential);
}

SampleSeries::SampleSeries(std::size_t capacity) : capacity_(capacity)
{
    points_.reserve(capacity_);
}

std::uint64_t SampleSeries::NextRevision()
{
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the value before the addition, so the first stamp is 1. Relaxed order is
    // enough because only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

SampleSeries::SampleSeries(const SampleSeries& other)
    : capacity_(other.capacity_), revision_(other.revision_)
{
    // A plain vector copy need not keep spare room, so the block is reserved before the points go
    // in.
    points_.reserve(capacity_);
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
}

SampleSeries& SampleSeries::operator=(const SampleSeries& other)
{
    if (this != &other) {
        capacity_ = other.capacity_;
        points_.clear();
        points_.reserve(capacity_);
        points_.insert(points_.end(), other.points_.begin(), other.points_.end());
        revision_ = other.revision_;
    }
    return *this;
}

SampleSeries::SampleSeries(SampleSeries&& other) noexcept
    : capacity_(other.capacity_), points_(std::move(other.points_)), revision_(other.revision_)
{
    // What is left behind is another series.
    other.points_.clear();
    other.revision_ = NextRevision();
}

SampleSeries& SampleSeries::operator=(SampleSeries&& other) noexcept
{
    if (this != &other) {
        capacity_ = other.capacity_;
        points_ = std::move(other.points_);
        revision_ = other.revision_;
        other.points_.clear();
        // The target now carries the old stamp, so the emptied source needs its own.
        other.revision_ = NextRevision();
    }
    return *this;
}

bool SampleSeries::Append(const SamplePoint& p)
{
    if (IsFull())
        return false;
    // A refused sample never gets here, so it leaves the stamp alone.
    points_.push_back(p);
    revision_ = NextRevision();
    return true;
}

std::optional<SamplePoint> SampleSeries::RemoveLast()
{
    if (points_.empty())
        return std::nullopt;
    // Copied first, because pop_back destroys the element that back() refers to.
    SamplePoint last = points_.back();
    points_.pop_back();
    revision_ = NextRevision();
    return last;
}

void SampleSeries::ReleaseAll()
{
    // clear() keeps the reserved block, so the capacity stays usable without reallocation.
    points_.clear();
    revision_ = NextRevision();
}
