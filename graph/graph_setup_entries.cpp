/*
 * Translates between the mark type buttons and pen styles through one table, and turns the typed
 * partition count into a 16-bit number, with an empty optional wherever the input has no match.
 */
#include "graph/graph_setup_entries.h"

#include "platform/gdi_objects.h"
#include "units/number_syntax.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, std::int16_t>, 4> kMarkButtons{{
    {kMarkNoneButton, PS_NULL},
    {kMarkDotsButton, PS_DOT},
    {kMarkDashButton, PS_DASH},
    {kMarkSolidButton, PS_SOLID},
}};

}  // namespace

std::optional<std::int16_t> MarkStyleForButton(int id)
{
    for (const auto& [button, style] : kMarkButtons)
        if (button == id)
            return style;
    return std::nullopt;
}

std::optional<int> ButtonForMarkStyle(std::int16_t markStyle)
{
    for (const auto& [button, style] : kMarkButtons)
        if (style == markStyle)
            return button;
    return std::nullopt;
}

std::optional<std::int16_t> AcceptPartitionEntry(std::string_view text)
{
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // Tested before the narrowing cast, both limits included: 2 and 255 pass, 1 and 256 are
    // refused.
    if (!value || *value < kFewestPartitions || *value > kMostPartitions)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}
