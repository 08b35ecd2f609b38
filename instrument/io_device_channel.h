#pragma once
// The line reading and writing shared by the channels on a QIODevice (the
// socket and the serial line): blocking waits bounded by their timeouts, so
// they work without an event loop and never hang.

#include "devices/scpi_channel.h"

#include <QByteArray>

class QIODevice;

class IoDeviceChannel : public ScpiChannel {
public:
    std::string SendLine(std::string_view line, int timeoutMs) override;
    std::optional<std::string> ReceiveLine(int timeoutMs, std::string& problem) override;

protected:
    // The device while it is open, else nullptr.
    virtual QIODevice* Device() = 0;
    // Whether the far end has gone (a closed socket, a removed adapter).
    virtual bool Dropped() = 0;
    void DropInput() { pending_.clear(); }

private:
    QByteArray pending_;
};

// A reply line longer than this is not a reply of a multimeter.
inline constexpr int kMaxReplyLength = 4096;
