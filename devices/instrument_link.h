#pragma once
// What a module set on a real instrument tells the program beyond the four
// module interfaces: which instrument it is, whether its link is up, the
// instrument's own errors and the time one reading takes. The simulated set
// has none (ModuleSet::instrument is null).

#include <optional>
#include <string>

class InstrumentLink {
public:
    virtual ~InstrumentLink() = default;

    // The URL the set was made for ("tcp://lab", "serial:/dev/ttyUSB0").
    virtual std::string Url() const = 0;
    // The instrument's *IDN? reply, "" before it has answered.
    virtual std::string Identification() const = 0;
    // "OK", or why the instrument is not ready, for the module test: after a
    // failed attempt to reach it the reason is kept for a while instead of
    // trying again at every refresh. (ViroIsReady always tries.)
    virtual std::string Readiness() = 0;
    // The mean time of one reading (READ?) since the claim, in milliseconds.
    virtual std::optional<double> ReadingMilliseconds() const = 0;

    // A lost link (dropped, silent, or a reply that is not a number): true
    // from the fault until Reconnect succeeds. While it is lost the
    // converter takes no readings and its result is not to be used.
    virtual bool LinkLost() const = 0;
    // Why the link was lost, naming the instrument; "" while it is up.
    virtual std::string LinkProblem() const = 0;
    // Opens the link again and sets the instrument up as at the claim;
    // "" when it is up, else the reason.
    virtual std::string Reconnect() = 0;
    // The instrument's errors (SYST:ERR?) after configuration commands that
    // have not been shown yet, one sentence each; empties the list.
    virtual std::string TakeInstrumentErrors() = 0;
};
