#pragma once
// The Linux usbtmc character device (usbtmc:DEVICE, e.g. /dev/usbtmc0): a
// command is one write, a reply comes in reads; every wait is a poll with
// the timeout, so a dead device never holds the program.

#include "devices/scpi_channel.h"

class UsbTmcChannel : public ScpiChannel {
public:
    explicit UsbTmcChannel(std::string device) : device_(std::move(device)) {}
    ~UsbTmcChannel() override { Close(); }

    std::string Open(int timeoutMs) override;
    bool IsOpen() const override { return fd_ >= 0; }
    std::string SendLine(std::string_view line, int timeoutMs) override;
    std::optional<std::string> ReceiveLine(int timeoutMs, std::string& problem) override;
    void Close() override;

private:
    std::string device_;
    int fd_ = -1;
    std::string pending_;
};
