#pragma once
// The text of SCPI replies: numbers (NR1 "12", NR2 "-0.125", NR3
// "+1.234567E-01") and the SYST:ERR? reply (a signed error number, a comma
// and a quoted text; 0 is no error).

#include <optional>
#include <string>
#include <string_view>

// A reply that is one SCPI number, blanks and a line end around it allowed;
// nothing for any other text (also for "9.9E+99999", an empty reply, two
// numbers, a unit suffix).
std::optional<double> ReadScpiNumber(std::string_view reply);

struct ScpiError {
    int code = 0;
    std::string text;
    bool operator==(const ScpiError&) const = default;
};
// The reply to SYST:ERR?, e.g. -113,"Undefined header". Nothing when the
// reply has not that form.
std::optional<ScpiError> ReadScpiError(std::string_view reply);

// A reply as it may be quoted to the operator: at most 40 characters, control
// characters shown as '?'.
std::string QuotedReply(std::string_view reply);
