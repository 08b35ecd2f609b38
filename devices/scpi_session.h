#pragma once
// The conversation with a SCPI multimeter: identification and reset at the
// claim, the DC voltage range, one READ? per conversion, the error queue
// after every configuration command, and the lost link. A reply that does
// not come within 2 s, a closed link or a reply that is not a number loses
// the link: the channel is closed, no further command is sent, and the
// reason is kept until Reconnect.

#include "devices/multimeter_profile.h"
#include "devices/scpi_channel.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ScpiSession {
public:
    static constexpr int kReplyTimeoutMs = 2000;

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    ScpiSession(std::unique_ptr<ScpiChannel> channel, std::string url, Clock clock = {});

    const std::string& Url() const { return url_; }
    const std::string& Identification() const { return identification_; }
    const MultimeterProfile& Profile() const { return *profile_; }

    // Opens the link when it is closed and asks *IDN?; "" when up, else why
    // not. `patient`: after a failed attempt, further ones within 10 s answer
    // the same reason without trying (the module test asks every 400 ms, and
    // a host that does not answer holds each attempt for 2 s).
    std::string EnsureOpen(bool patient = false);
    // Why the instrument is not ready as of the last attempt; "" when it is.
    const std::string& NotReadyReason() const { return notReady_; }

    // The set-up of a claim: *RST, *CLS, *IDN?, then INP:IMP:AUTO ON where
    // the profile has the high-impedance input. The range is configured
    // again at the next Select.
    void SetUpForClaim();
    // Closes the link (the claim has been given up).
    void Close();
    // Closes and opens the link again and sets the instrument up as at the
    // claim. "" when it is up.
    std::string Reconnect();

    // Sets the DC voltage range (CONF:VOLT:DC <full scale>) unless it is set.
    void ConfigureRange(std::uint8_t range);
    // Forgets which range is configured, so the next ConfigureRange sends it.
    void ForgetRange() { configuredRange_.reset(); }
    // One READ?; nothing when the link is lost by it (or was already).
    std::optional<double> Read();

    bool Lost() const { return lost_; }
    const std::string& LostReason() const { return lostReason_; }
    std::string TakeErrors();
    std::optional<double> MeanReadingMilliseconds() const;

private:
    bool Send(const std::string& command);
    std::optional<std::string> Query(const std::string& command);
    void CheckErrors(const std::string& afterCommand);
    void Lose(const std::string& reason);
    bool Usable() const { return channel_->IsOpen() && !lost_; }
    std::chrono::steady_clock::time_point Now() const;

    std::unique_ptr<ScpiChannel> channel_;
    std::string url_;
    Clock clock_;
    std::string identification_;
    const MultimeterProfile* profile_;
    std::string notReady_;
    std::optional<std::chrono::steady_clock::time_point> lastFailedOpen_;
    std::optional<std::uint8_t> configuredRange_;
    bool lost_ = false;
    std::string lostReason_;
    std::string errors_;
    double readingMsSum_ = 0.0;
    long readings_ = 0;
};
