#pragma once
// The SCPI multimeter simulator of the tests: a ScpiInstrumentModel served
// on a link of its own thread, either a QTcpServer on 127.0.0.1 with a free
// port, or a pseudo-terminal whose slave side is the "serial line" (or the
// usbtmc device). It can be told to answer slowly, to send garbage instead
// of readings, to close the link after some readings, or to go silent.

#include "testsupport/scpi_instrument_model.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScpiSimulator {
public:
    enum class Link { Tcp, PseudoTerminal };
    explicit ScpiSimulator(Link link = Link::Tcp);
    ~ScpiSimulator();
    ScpiSimulator(const ScpiSimulator&) = delete;
    ScpiSimulator& operator=(const ScpiSimulator&) = delete;

    // The TCP port, or 0 on a pseudo-terminal.
    int Port() const { return port_; }
    // The slave device of the pseudo-terminal ("/dev/pts/7").
    const std::string& Device() const { return device_; }
    // "tcp://127.0.0.1:PORT" or "serial:/dev/pts/N".
    std::string Url() const;

    // Changes the model under its lock (identification, readings, ...).
    void WithModel(const std::function<void(ScpiInstrumentModel&)>& change);
    std::vector<double> Served();
    std::vector<std::string> Commands();

    // Every reply waits this long first.
    std::atomic<int> replyDelayMs{0};
    // READ? is answered with this text instead of a number when not empty
    // (set through SendGarbage).
    void SendGarbage(const std::string& text);
    // After this many more READ? replies the link is closed (TCP: the
    // connection is dropped, new ones are still taken; pseudo-terminal: the
    // master side is closed for good, as a pulled adapter). -1: never.
    std::atomic<int> closeAfterReadings{-1};
    // No reply at all, to anything.
    std::atomic<bool> silent{false};
    // Connections are refused (TCP: taken and closed at once).
    std::atomic<bool> refuseConnections{false};
    // How many connections have been taken.
    std::atomic<int> connections{0};

private:
    void ServeTcp();
    void ServePseudoTerminal();
    // The replies to the bytes just received, with the line kept between calls.
    std::string Answer(std::string& line, const char* data, std::size_t size, bool& closeNow);

    Link link_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    ScpiInstrumentModel model_;
    std::string garbage_;
    int port_ = 0;
    std::string device_;
    int master_ = -1;
    std::thread thread_;
};
