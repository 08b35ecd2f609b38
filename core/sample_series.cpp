#include "core/sample_series.h"

#include "core/byte_io.h"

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

SampleSeries::SampleSeries(const SampleSeries& other) : capacity_(other.capacity_)
{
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
    }
    return *this;
}

bool SampleSeries::Append(const SamplePoint& p)
{
    if (IsFull())
        return false;
    points_.push_back(p);
    return true;
}

std::optional<SamplePoint> SampleSeries::RemoveLast()
{
    if (points_.empty())
        return std::nullopt;
    SamplePoint last = points_.back();
    points_.pop_back();
    return last;
}

void SampleSeries::ReleaseAll()
{
    // clear() keeps the reserved block, so the capacity stays usable without reallocation.
    points_.clear();
}
