#pragma once
// One line-oriented link to a SCPI instrument (a socket, a serial line, a
// usbtmc device): commands go out one per line, replies come back one per
// line. Every wait is bounded by the timeout given; nothing blocks longer.

#include <optional>
#include <string>
#include <string_view>

class ScpiChannel {
public:
    virtual ~ScpiChannel() = default;
    // Opens the link; "" when it is open, else the reason ("connection refused").
    virtual std::string Open(int timeoutMs) = 0;
    virtual bool IsOpen() const = 0;
    // Sends one command; a line end is added. "" when sent, else the reason.
    virtual std::string SendLine(std::string_view line, int timeoutMs) = 0;
    // One reply line, without its line end; nothing, with the reason in
    // `problem`, when no whole line came within the timeout or the link
    // closed.
    virtual std::optional<std::string> ReceiveLine(int timeoutMs, std::string& problem) = 0;
    // Closes at once, dropping whatever is unread; never waits.
    virtual void Close() = 0;
};
