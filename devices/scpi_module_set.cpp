#include "devices/scpi_module_set.h"

#include "devices/millisecond_clock.h"

#include <algorithm>
#include <chrono>
#include <cctype>

ScpiModuleSet::ScpiModuleSet(std::unique_ptr<ScpiChannel> channel, std::string url,
                             const std::filesystem::path& claimDirectory)
    : session_(std::move(channel), url),
      viroClaim_(claimDirectory / ("viro-" + ClaimNameForUrl(url) + ".claim")),
      klosClaim_(claimDirectory / ("klos-" + ClaimNameForUrl(url) + ".claim"))
{
}

ScpiModuleSet::~ScpiModuleSet()
{
    session_.Close();
}

ModuleSet ScpiModuleSet::Modules()
{
    ModuleSet set;
    set.viro = this;
    set.meru = this;
    set.klos = this;
    set.bexan = this;
    set.instrument = this;
    return set;
}

bool ScpiModuleSet::ViroIsReady()
{
    // A meter another copy holds is left alone (many take one client at a
    // time); the claim check that follows refuses it.
    if (HeldElsewhere())
        return true;
    // A link lost under a claim is opened again by Run (Reconnect) only,
    // never behind the run's back by the module test.
    if (claimed_ && session_.Lost())
        return false;
    return session_.EnsureOpen().empty();
}

bool ScpiModuleSet::HeldElsewhere()
{
    return !claimed_ && !viroClaim_.Owner().empty();
}

std::string ScpiModuleSet::ViroIdent()
{
    const std::string& idn = session_.Identification();
    return idn.empty() ? "SCPI " + session_.Url() : idn;
}

void ScpiModuleSet::ViroClaim(const std::string& name)
{
    viroClaim_.Claim(name);
    if (!name.empty()) {
        claimed_ = true;
        session_.EnsureOpen();
        session_.SetUpForClaim();
    } else if (claimed_) {
        // Many meters take one client at a time: the link is left free.
        claimed_ = false;
        session_.Close();
    }
}

std::string ScpiModuleSet::ViroInputName(std::uint8_t /*input*/)
{
    return "DC voltage";
}

std::string ScpiModuleSet::ViroRangeName(std::uint8_t /*input*/, std::uint8_t range)
{
    return session_.Profile().RangeName(range);
}

std::string ScpiModuleSet::ViroRangeNameFor(std::uint8_t input, Real6 volts)
{
    return ViroRangeName(input, ViroRangeFor(input, volts));
}

std::uint8_t ScpiModuleSet::ViroRangeFor(std::uint8_t /*input*/, Real6 volts)
{
    return session_.Profile().RangeFor(double(volts.Value()));
}

Real6 ScpiModuleSet::ViroRangeFullScale(std::uint8_t /*input*/, std::uint8_t range)
{
    return Real6::Saturated(session_.Profile().FullScale(range));
}

void ScpiModuleSet::ViroSelect(std::uint8_t /*input*/, std::uint8_t range)
{
    range_ = std::min(range, session_.Profile().LastRange());
    if (claimed_)
        session_.ConfigureRange(range_);
}

void ScpiModuleSet::ViroConvert()
{
    // Nothing of a failed reading is kept: the result is 0 and the link is
    // lost, which the run controller sees before it uses the result.
    const std::optional<double> volts = session_.Read();
    result_ = volts ? Real6::Saturated(*volts) : Real6();
}

std::int32_t ScpiModuleSet::BexanMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return WrapMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ScpiModuleSet::BexanDelay(Real6 milliseconds)
{
    WaitMilliseconds(milliseconds.Value());
}

std::string ScpiModuleSet::Readiness()
{
    if (HeldElsewhere())
        return "used by another program";
    const std::string problem = session_.Lost() ? session_.LostReason() : session_.EnsureOpen(true);
    return problem.empty() ? "OK" : problem;
}

std::optional<double> ScpiModuleSet::ReadingMilliseconds() const
{
    return session_.MeanReadingMilliseconds();
}

std::string ScpiModuleSet::LinkProblem() const
{
    if (!session_.Lost())
        return "";
    return "The link to the instrument " + session_.Url() + " is lost: it " +
           session_.LostReason() + ".";
}

std::string ScpiModuleSet::Reconnect()
{
    return session_.Reconnect();
}

std::string ClaimNameForUrl(const std::string& url)
{
    std::string name;
    for (char c : url)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
