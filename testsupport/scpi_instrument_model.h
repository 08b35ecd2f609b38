#pragma once
// A SCPI multimeter for the tests, without any link: it takes command lines
// and answers the queries as a bench meter does (*RST, *CLS, *IDN?,
// CONF:VOLT:DC, INP:IMP:AUTO, READ?, SYST:ERR?), keeps the error queue, and
// logs every command and every reading it served. The links that carry it
// (socket, pseudo-terminal) are in scpi_simulator.h.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScpiInstrumentModel {
public:
    // The *IDN? reply; the default is a meter of the program's profile table
    // (with the high-impedance input).
    std::string identification = "QUORVANE,SCPI-DMM,0001,1.0";
    // The DC voltage ranges it takes (CONF:VOLT:DC with another value is
    // error -222).
    std::vector<double> ranges = {0.1, 1.0, 10.0, 100.0, 1000.0};
    // The reading served for the n-th READ? (n from 0).
    std::function<double(std::size_t)> reading = [](std::size_t n) {
        return 0.1234567 + 0.0001 * double(n % 1000);
    };

    // The reply to one command line, if it is a query.
    std::optional<std::string> Take(const std::string& line);

    std::vector<std::string> commands;  // every line taken, in order
    std::vector<double> served;         // every reading sent, in order
    std::optional<double> configuredRange;
    bool highImpedance = false;

private:
    void PushError(int code, const std::string& text);
    std::deque<std::string> errors_;
};

// The reading as the meter writes it: "+1.234567E-01".
std::string ScpiReadingText(double volts);
