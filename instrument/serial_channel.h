#pragma once
// A SCPI serial line (serial:DEVICE[?baud=N]): 8 data bits, no parity, one
// stop bit, no flow control, line end LF.

#include "instrument/io_device_channel.h"

#include <QSerialPort>

#include <cstdint>
#include <memory>

class SerialChannel : public IoDeviceChannel {
public:
    SerialChannel(std::string device, std::uint32_t baud) : device_(std::move(device)), baud_(baud) {}
    ~SerialChannel() override { Close(); }

    std::string Open(int timeoutMs) override;
    bool IsOpen() const override { return port_ && port_->isOpen(); }
    void Close() override;

protected:
    QIODevice* Device() override { return port_.get(); }
    bool Dropped() override;

private:
    std::string device_;
    std::uint32_t baud_;
    std::unique_ptr<QSerialPort> port_;
};
