/*
 * Matches an instrument's identification reply against a small built-in table and answers range
 * questions from the profile it finds. ProfileForIdentification cuts the maker and model out of
 * the reply with Field, lowers their case and falls back to the generic profile when no entry
 * fits. Both kinds of profile are function-local statics, so the references handed out stay valid
 * until the program ends and a session may keep a pointer to one.
 */
#include "devices/multimeter_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

struct KnownProfile {
    const char* maker;  // the first field of *IDN?, compared in any letter case
    const char* model;  // the start of the second field
    MultimeterProfile profile;
};

const std::vector<KnownProfile>& KnownProfiles()
{
    // The bench meters that report the high-impedance input on their low
    // ranges; the program's own SCPI simulator answers as one of them.
    static const std::vector<KnownProfile> profiles = {
        {"QUORVANE", "SCPI-DMM", {"SCPI-DMM", {0.1, 1.0, 10.0, 100.0, 1000.0}, true}},
    };
    return profiles;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Field(std::string_view idn, int index)
{
    // Each pass drops one field and its comma; a reply with too few commas gives an empty field.
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = idn.find(',');
        if (comma == std::string_view::npos)
            return {};
        idn.remove_prefix(comma + 1);
    }
    const std::size_t comma = idn.find(',');
    std::string_view field = idn.substr(0, comma);
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\r' || field.back() == '\n'))
        field.remove_suffix(1);
    return field;
}

}  // namespace

double MultimeterProfile::FullScale(std::uint8_t range) const
{
    // The table must hold at least one entry, because size() - 1 would wrap on an empty one. With
    // five entries, range 9 reads index 4.
    return fullScales[std::min<std::size_t>(range, fullScales.size() - 1)];
}

std::uint8_t MultimeterProfile::RangeFor(double volts) const
{
    const double magnitude = std::fabs(volts);
    // The first hit is the smallest range only because the table ascends. In the generic table -5
    // V gives range 2 (10 V), and exactly 0.1 V stays in range 0.
    for (std::size_t r = 0; r < fullScales.size(); ++r)
        if (magnitude <= fullScales[r])
            return std::uint8_t(r);
    return LastRange();
}

std::string MultimeterProfile::RangeName(std::uint8_t range) const
{
    const double volts = FullScale(range);
    char text[32];
    if (volts < 1.0)
        std::snprintf(text, sizeof text, "%g mV", volts * 1000.0);
    else
        std::snprintf(text, sizeof text, "%g V", volts);
    return text;
}

const MultimeterProfile& GenericMultimeterProfile()
{
    static const MultimeterProfile generic{"generic", {0.1, 1.0, 10.0, 100.0, 1000.0}, false};
    return generic;
}

const MultimeterProfile& ProfileForIdentification(std::string_view idn)
{
    const std::string maker = Lower(Field(idn, 0));
    const std::string model = Lower(Field(idn, 1));
    // The maker must match whole, the model only at its start, so a longer model name still fits.
    // The first matching entry wins.
    for (const KnownProfile& known : KnownProfiles())
        if (maker == Lower(known.maker) && model.rfind(Lower(known.model), 0) == 0)
            return known.profile;
    return GenericMultimeterProfile();
}

std::string FullScaleArgument(double volts)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", volts);
    return text;
}
