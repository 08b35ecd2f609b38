/*
 * Answers SCPI command lines from memory. Take logs the line, compares an upper-case copy of it
 * with the commands it knows, and returns text for a query or nothing for a setting. Failures go
 * into a queue that SYST:ERR? empties one entry at a time, oldest first.
 */
#include "testsupport/scpi_instrument_model.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Upper(std::string text)
{
    // toupper is undefined for a negative char, hence the cast for bytes above 127.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ScpiReadingText(double volts)
{
    char text[32];
    std::snprintf(text, sizeof text, "%+.6E", volts);
    return text;
}

void ScpiInstrumentModel::PushError(int code, const std::string& text)
{
    errors_.push_back(std::to_string(code) + ",\"" + text + "\"");
}

std::optional<std::string> ScpiInstrumentModel::Take(const std::string& line)
{
    commands.push_back(line);
    const std::string command = Upper(line);
    if (command == "*RST") {
        // A reset leaves the error queue and both logs as they are.
        configuredRange.reset();
        highImpedance = false;
        return std::nullopt;
    }
    if (command == "*CLS") {
        errors_.clear();
        return std::nullopt;
    }
    if (command == "*IDN?")
        return identification;
    if (command == "SYST:ERR?" || command == "SYSTEM:ERROR?") {
        if (errors_.empty())
            return std::string("+0,\"No error\"");
        std::string error = errors_.front();
        errors_.pop_front();
        return error;
    }
    if (command == "INP:IMP:AUTO ON") {
        highImpedance = true;
        return std::nullopt;
    }
    if (command.rfind("CONF:VOLT:DC ", 0) == 0) {
        // The prefix is 13 characters long with its space, so the number starts there.
        const double value = std::atof(command.c_str() + 13);
        for (double range : ranges)
            if (std::fabs(range - value) <= range * 1e-9) {
                configuredRange = range;
                return std::nullopt;
            }
        PushError(-222, "Data out of range");
        return std::nullopt;
    }
    if (command == "READ?") {
        // The number of readings served so far is the index n. A reading of 0.12345678 goes out as
        // +1.234568E-01 and is logged as 0.1234568.
        const std::string text = ScpiReadingText(reading(served.size()));
        // What the meter sent, as the text carries it.
        served.push_back(std::strtod(text.c_str(), nullptr));
        return text;
    }
    PushError(-113, "Undefined header");
    return std::nullopt;
}
