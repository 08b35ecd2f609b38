/*
 * Opens a serial device, sets its line parameters and reports trouble as text, where an empty
 * string means success. Each failure path closes the port again, so a failed Open leaves port_
 * null, the same state as after Close.
 */
#include "instrument/serial_channel.h"

std::string SerialChannel::Open(int /*timeoutMs*/)
{
    Close();
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(device_));
    if (!port_->open(QIODevice::ReadWrite)) {
        // Copied before Close(), which destroys the port that holds the text.
        const std::string reason = port_->errorString().toStdString();
        Close();
        return "cannot be reached: " + reason;
    }
    // Set on the open port, so that a refused value shows up here; && stops at the first failure,
    // and the error text read below belongs to that one.
    const bool set = port_->setBaudRate(qint32(baud_)) && port_->setDataBits(QSerialPort::Data8) &&
                     port_->setParity(QSerialPort::NoParity) &&
                     port_->setStopBits(QSerialPort::OneStop) &&
                     port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        const std::string reason = port_->errorString().toStdString();
        Close();
        return "cannot be set to " + std::to_string(baud_) + " baud 8N1: " + reason;
    }
    port_->clear();
    DropInput();
    return "";
}

void SerialChannel::Close()
{
    if (port_) {
        port_->close();
        port_.reset();
    }
    DropInput();
}

bool SerialChannel::Dropped()
{
    if (!port_ || !port_->isOpen())
        return true;
    // A removed adapter reports a resource error; a hung-up line fails
    // every read and write.
    const QSerialPort::SerialPortError error = port_->error();
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
           error == QSerialPort::WriteError;
}
