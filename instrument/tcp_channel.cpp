/*
 * Connects a TCP socket within the caller's time limit and reports trouble as text, where an empty
 * string means success. A failed connection destroys the socket again, so Open can be called anew
 * at any time.
 */
#include "instrument/tcp_channel.h"

std::string TcpChannel::Open(int timeoutMs)
{
    Close();
    socket_ = std::make_unique<QTcpSocket>();
    socket_->connectToHost(QString::fromStdString(host_), port_);
    if (!socket_->waitForConnected(timeoutMs)) {
        // The text is built before Close() destroys the socket. Whole seconds are shown: 2500 ms
        // reads "2 s".
        const std::string reason = socket_->error() == QAbstractSocket::SocketTimeoutError
                                       ? "did not accept a connection within " +
                                             std::to_string(timeoutMs / 1000) + " s"
                                       : socket_->errorString().toStdString();
        Close();
        return "cannot be reached: " + reason;
    }
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    DropInput();
    return "";
}

bool TcpChannel::IsOpen() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpChannel::Close()
{
    if (socket_) {
        // abort() drops the connection at once, unlike a graceful close.
        socket_->abort();
        socket_.reset();
    }
    DropInput();
}

bool TcpChannel::Dropped()
{
    // A socket the peer has closed does not count as dropped while received bytes are still
    // unread.
    return !socket_ || (socket_->state() != QAbstractSocket::ConnectedState &&
                        socket_->bytesAvailable() == 0);
}
