/*
 * Runs a command-and-reply conversation over one channel and turns each transport failure or
 * unreadable reply into a lost link. Commands pass through Send, and those with an answer through
 * Query; both end in Lose on failure, after which Usable refuses everything until EnsureOpen or
 * Reconnect clears the loss. Errors the instrument itself reports do not lose the link: they
 * collect in errors_ until TakeErrors. A claim needs EnsureOpen first, then SetUpForClaim, before
 * ranges and readings.
 */
#include "devices/scpi_session.h"

#include "devices/scpi_text.h"

#include <utility>

namespace {

// Error replies read after one command at most: a queue that never reports
// "no error" is not a queue this program understands.
constexpr int kMaxErrorsPerCommand = 10;
constexpr auto kRetryAfterFailure = std::chrono::seconds(10);

}  // namespace

ScpiSession::ScpiSession(std::unique_ptr<ScpiChannel> channel, std::string url, Clock clock)
    : channel_(std::move(channel)), url_(std::move(url)), clock_(std::move(clock)),
      profile_(&GenericMultimeterProfile())
{
}

std::chrono::steady_clock::time_point ScpiSession::Now() const
{
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

std::string ScpiSession::EnsureOpen(bool patient)
{
    if (channel_->IsOpen() && !lost_)
        return "";
    // Only patient callers are held off. After a failure, a patient call 4 s later gets the stored
    // reason, while an ordinary call tries the link at once.
    if (patient && lastFailedOpen_ && Now() - *lastFailedOpen_ < kRetryAfterFailure)
        return notReady_;
    channel_->Close();
    // The loss has to be cleared before the query below, since Send refuses to work while lost_ is
    // set.
    lost_ = false;
    lostReason_.clear();
    const std::string problem = channel_->Open(kReplyTimeoutMs);
    if (problem.empty()) {
        if (const auto idn = Query("*IDN?")) {
            identification_ = *idn;
            profile_ = &ProfileForIdentification(identification_);
        }
    } else {
        Lose(problem);
    }
    // Covers both failures: a channel that did not open and an identification query that went
    // unanswered, as Query records its own loss.
    if (lost_) {
        notReady_ = lostReason_;
        lastFailedOpen_ = Now();
        channel_->Close();
        return notReady_;
    }
    notReady_.clear();
    lastFailedOpen_.reset();
    return "";
}

void ScpiSession::SetUpForClaim()
{
    // *RST puts the meter back to its default settings, so a remembered range would no longer be
    // true.
    configuredRange_.reset();
    readingMsSum_ = 0.0;
    readings_ = 0;
    if (!Usable()) {
        // A loss already recorded keeps its more exact reason.
        if (!lost_)
            Lose(notReady_.empty() ? "is not connected" : notReady_);
        return;
    }
    if (!Send("*RST") || !Send("*CLS"))
        return;
    if (const auto idn = Query("*IDN?")) {
        identification_ = *idn;
        profile_ = &ProfileForIdentification(identification_);
    } else {
        return;
    }
    if (profile_->highImpedance && Send("INP:IMP:AUTO ON"))
        CheckErrors("INP:IMP:AUTO ON");
}

void ScpiSession::Close()
{
    channel_->Close();
    configuredRange_.reset();
}

std::string ScpiSession::Reconnect()
{
    channel_->Close();
    lost_ = false;
    lostReason_.clear();
    lastFailedOpen_.reset();
    const std::string problem = EnsureOpen();
    if (!problem.empty())
        return problem;
    SetUpForClaim();
    // SetUpForClaim returns nothing, so a failure during the set-up shows only in lost_.
    if (lost_) {
        notReady_ = lostReason_;
        return lostReason_;
    }
    return "";
}

void ScpiSession::ConfigureRange(std::uint8_t range)
{
    // An empty configuredRange_ equals no range, so the first call after ForgetRange or a loss
    // sends the command, even for range 0.
    if (!Usable() || configuredRange_ == range)
        return;
    const std::string command = "CONF:VOLT:DC " + FullScaleArgument(profile_->FullScale(range));
    if (!Send(command))
        return;
    // Configured even when the instrument refuses it: the error is reported
    // once, not again at every tick.
    configuredRange_ = range;
    // Runs after the range is stored: if the check loses the link, Lose clears the range again,
    // and storing it afterwards would leave a stale value.
    CheckErrors(command);
}

std::optional<double> ScpiSession::Read()
{
    if (!Usable()) {
        // Open since the claim, so the far end has gone.
        if (!lost_)
            Lose("closed the connection");
        return std::nullopt;
    }
    const auto start = Now();
    const std::optional<std::string> reply = Query("READ?");
    if (!reply)
        return std::nullopt;
    const std::optional<double> volts = ReadScpiNumber(*reply);
    if (!volts) {
        Lose("sent \"" + QuotedReply(*reply) + "\", which is not a reading");
        return std::nullopt;
    }
    // Only readings that gave a number count, timed from before the send. Readings of 400 ms and
    // 600 ms make a mean of 500 ms.
    readingMsSum_ += std::chrono::duration<double, std::milli>(Now() - start).count();
    ++readings_;
    return volts;
}

std::string ScpiSession::TakeErrors()
{
    // Hands the text over and empties the store, so each error is passed on once.
    return std::exchange(errors_, std::string());
}

std::optional<double> ScpiSession::MeanReadingMilliseconds() const
{
    if (readings_ == 0)
        return std::nullopt;
    return readingMsSum_ / double(readings_);
}

bool ScpiSession::Send(const std::string& command)
{
    if (!Usable())
        return false;
    const std::string problem = channel_->SendLine(command, kReplyTimeoutMs);
    if (!problem.empty()) {
        Lose(problem);
        return false;
    }
    return true;
}

std::optional<std::string> ScpiSession::Query(const std::string& command)
{
    if (!Send(command))
        return std::nullopt;
    std::string problem;
    std::optional<std::string> reply = channel_->ReceiveLine(kReplyTimeoutMs, problem);
    if (!reply)
        Lose(problem.empty() ? "did not answer " + command : problem + " (after " + command + ")");
    return reply;
}

void ScpiSession::CheckErrors(const std::string& afterCommand)
{
    // Each query takes one entry from the queue, and code 0 ends the loop: two waiting errors need
    // three queries.
    for (int i = 0; i < kMaxErrorsPerCommand; ++i) {
        const std::optional<std::string> reply = Query("SYST:ERR?");
        if (!reply)
            return;
        const std::optional<ScpiError> error = ReadScpiError(*reply);
        if (!error) {
            Lose("sent \"" + QuotedReply(*reply) + "\" to SYST:ERR?");
            return;
        }
        if (error->code == 0)
            return;
        errors_ += (errors_.empty() ? "" : "\n") + std::string("The instrument ") + url_ +
                   " reports error " + std::to_string(error->code) + ", \"" + error->text +
                   "\", after " + afterCommand + ".";
    }
}

void ScpiSession::Lose(const std::string& reason)
{
    // The first reason stands; failures that follow from it must not replace it.
    if (lost_)
        return;
    lost_ = true;
    lostReason_ = reason;
    // Closing drops unread input, so a late reply cannot be taken for the answer to a later
    // command.
    channel_->Close();
    configuredRange_.reset();
}
