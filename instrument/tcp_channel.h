/*
 * Declares a channel over one QTcpSocket, which Open creates and Close destroys; the base class
 * reaches it through Device(), which is null while there is no socket.
 */
#pragma once
// A raw SCPI socket (tcp://HOST[:PORT]).

#include "instrument/io_device_channel.h"

#include <QTcpSocket>

#include <cstdint>
#include <memory>

class TcpChannel : public IoDeviceChannel {
public:
    TcpChannel(std::string host, std::uint16_t port) : host_(std::move(host)), port_(port) {}
    ~TcpChannel() override { Close(); }

    // Blocks for up to timeoutMs; returns an empty string on success.
    std::string Open(int timeoutMs) override;
    bool IsOpen() const override;
    void Close() override;

protected:
    QIODevice* Device() override { return socket_.get(); }
    bool Dropped() override;

private:
    std::string host_;
    std::uint16_t port_;
    std::unique_ptr<QTcpSocket> socket_;
};
