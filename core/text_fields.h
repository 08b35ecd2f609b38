#pragma once
// The two kinds of stored text. Characters are 8-bit, in the code page the
// text was typed in; nothing is converted on reading or writing.
//
// Both field types hold every byte of their stored image, so a field read from
// a record and written back reproduces the record exactly, including bytes
// that carry no meaning (after a terminator, beyond a length byte).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Helpers behind the field templates, on the field's whole byte image.
std::string CharFieldText(std::span<const std::uint8_t> field);
void SetCharFieldText(std::span<std::uint8_t> field, std::string_view text);
std::string StringFieldText(std::span<const std::uint8_t> field);
void SetStringFieldText(std::span<std::uint8_t> field, std::string_view text);

// char[N]: zero-terminated text of at most N - 1 characters in N bytes.
//
// Text() runs to the first zero byte, or to the end of the field when there is
// none (a field read from a file need not be terminated). SetText() stores at
// most N - 1 characters, stops early at a zero character in the text, and
// clears every byte after the stored characters: the bytes a text leaves
// behind are then always zero, whatever an earlier, longer text held.
template <std::size_t N>
class CharField {
    static_assert(N >= 1, "a char field needs room for its terminator");

public:
    static constexpr std::size_t kSize = N;
    static constexpr std::size_t kMaxLength = N - 1;
    using Image = std::array<std::uint8_t, N>;

    CharField() = default;  // all bytes zero: the empty text
    explicit CharField(std::string_view text) { SetText(text); }

    std::string Text() const { return CharFieldText(bytes_); }
    void SetText(std::string_view text) { SetCharFieldText(bytes_, text); }
    bool IsEmpty() const { return bytes_[0] == 0; }

    const Image& Bytes() const { return bytes_; }

    static CharField Read(std::span<const std::uint8_t, N> image)
    {
        CharField f;
        for (std::size_t i = 0; i < N; ++i)
            f.bytes_[i] = image[i];
        return f;
    }
    void Write(std::span<std::uint8_t, N> image) const
    {
        for (std::size_t i = 0; i < N; ++i)
            image[i] = bytes_[i];
    }

    // Compares the stored bytes, tail included; compare Text() for the meaning.
    bool operator==(const CharField&) const = default;

private:
    Image bytes_{};
};

// string[N]: a length byte followed by N character bytes.
//
// A length byte above N (only a damaged record holds one) counts as N; it is
// kept as read, so writing the field back does not alter it. SetText() stores
// at most N characters, zeros included, and clears the unused character bytes.
template <std::size_t N>
class StringField {
    static_assert(N >= 1 && N <= 255, "the length of a string field must fit its length byte");

public:
    static constexpr std::size_t kSize = N + 1;
    static constexpr std::size_t kMaxLength = N;
    using Image = std::array<std::uint8_t, N + 1>;

    StringField() = default;  // length 0
    explicit StringField(std::string_view text) { SetText(text); }

    std::size_t Length() const { return bytes_[0] > N ? N : bytes_[0]; }
    std::string Text() const { return StringFieldText(bytes_); }
    void SetText(std::string_view text) { SetStringFieldText(bytes_, text); }

    const Image& Bytes() const { return bytes_; }

    static StringField Read(std::span<const std::uint8_t, N + 1> image)
    {
        StringField f;
        for (std::size_t i = 0; i < N + 1; ++i)
            f.bytes_[i] = image[i];
        return f;
    }
    void Write(std::span<std::uint8_t, N + 1> image) const
    {
        for (std::size_t i = 0; i < N + 1; ++i)
            image[i] = bytes_[i];
    }

    // Compares the stored bytes; compare Text() for the meaning.
    bool operator==(const StringField&) const = default;

private:
    Image bytes_{};
};
