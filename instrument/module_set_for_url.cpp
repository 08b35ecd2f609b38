/*
 * Turns a URL into a module set that owns what it runs on. The URL is read first; a simulated one
 * gets the simulated set, and any other gets a ScpiModuleSet over a channel chosen by kind. A URL
 * that cannot be read takes the same SCPI path with a channel that refuses everything, so callers
 * receive an object in each case and need no null check.
 */
#include "instrument/module_set_for_url.h"

#include "devices/instrument_url.h"
#include "devices/scpi_module_set.h"
#include "devices/simulated_modules.h"
#include "instrument/serial_channel.h"
#include "instrument/tcp_channel.h"
#include "instrument/usbtmc_channel.h"

namespace {

class OwnedSimulatedSet : public OwnedModuleSet {
public:
    ModuleSet Modules() override { return set_.Modules(); }

private:
    SimulatedModuleSet set_;
};

class OwnedScpiSet : public OwnedModuleSet {
public:
    // The channel is moved into set_, which owns it from then on.
    OwnedScpiSet(std::unique_ptr<ScpiChannel> channel, std::string url)
        : set_(std::move(channel), std::move(url))
    {
    }
    ModuleSet Modules() override { return set_.Modules(); }

private:
    ScpiModuleSet set_;
};

// The link of a URL that is not understood: it never opens.
class RefusedChannel : public ScpiChannel {
public:
    explicit RefusedChannel(std::string problem) : problem_(std::move(problem)) {}
    std::string Open(int) override { return problem_; }
    bool IsOpen() const override { return false; }
    // The non-empty text reports failure, so each attempt to send repeats the reason the URL was
    // refused.
    std::string SendLine(std::string_view, int) override { return problem_; }
    std::optional<std::string> ReceiveLine(int, std::string& problem) override
    {
        problem = problem_;
        return std::nullopt;
    }
    void Close() override {}

private:
    std::string problem_;
};

std::unique_ptr<ScpiChannel> ChannelFor(const InstrumentUrl& url)
{
    switch (url.kind) {
    case InstrumentUrl::Kind::Tcp:
        return std::make_unique<TcpChannel>(url.host, url.port);
    case InstrumentUrl::Kind::Serial:
        return std::make_unique<SerialChannel>(url.device, url.baud);
    case InstrumentUrl::Kind::UsbTmc:
        return std::make_unique<UsbTmcChannel>(url.device);
    case InstrumentUrl::Kind::Simulated:
        // ModuleSetForUrl handles this kind before calling here. Leaving the switch still yields a
        // channel, so a kind without a case of its own is refused and does not give a null
        // pointer.
        break;
    }
    return std::make_unique<RefusedChannel>("is the simulated set, not an instrument");
}

}  // namespace

std::unique_ptr<OwnedModuleSet> ModuleSetForUrl(const std::string& url)
{
    const InstrumentUrlReading reading = ReadInstrumentUrl(url);
    // This test must come first, as the lines below dereference reading.url. With nothing parsed,
    // the set is given the text as it was entered.
    if (!reading.url)
        return std::make_unique<OwnedScpiSet>(
            std::make_unique<RefusedChannel>("is not understood: the " + reading.problem), url);
    if (reading.url->kind == InstrumentUrl::Kind::Simulated)
        return std::make_unique<OwnedSimulatedSet>();
    // The set is given the text rebuilt from the parsed URL, not the caller's spelling.
    return std::make_unique<OwnedScpiSet>(ChannelFor(*reading.url), InstrumentUrlText(*reading.url));
}
