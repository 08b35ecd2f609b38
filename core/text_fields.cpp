/*
 * Reads and writes the two text layouts on raw bytes, one ended by a zero and one led by its
 * length.
 */
#include "core/text_fields.h"

#include <algorithm>

std::string CharFieldText(std::span<const std::uint8_t> field)
{
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

// When the text holds no zero, find gives npos and the room, size() - 1, decides the cut.
void SetCharFieldText(std::span<std::uint8_t> field, std::string_view text)
{
    if (field.empty())
        return;
    // A zero character would end the text for every reader, so it ends it here too.
    text = text.substr(0, std::min(text.find('\0'), field.size() - 1));
    const auto tail = std::copy(text.begin(), text.end(), field.begin());
    std::fill(tail, field.end(), std::uint8_t{0});
}

std::string StringFieldText(std::span<const std::uint8_t> field)
{
    if (field.empty())
        return {};
    // A length byte of 200 in a 21-byte field gives 20 characters, so the copy stays inside the
    // field.
    const std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
    return std::string(field.begin() + 1, field.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

void SetStringFieldText(std::span<std::uint8_t> field, std::string_view text)
{
    // Without this, size() - 1 would wrap around to a huge value.
    if (field.empty())
        return;
    text = text.substr(0, std::min(text.size(), field.size() - 1));
    field[0] = static_cast<std::uint8_t>(text.size());
    const auto tail = std::copy(text.begin(), text.end(), field.begin() + 1);
    std::fill(tail, field.end(), std::uint8_t{0});
}
