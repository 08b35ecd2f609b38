/*
 * Carries a ScpiInstrumentModel over TCP or a pseudo-terminal from one background thread. The
 * thread reads bytes and passes them to Answer, which cuts them into lines and asks the model,
 * then writes the replies back. mutex_ guards the model and the garbage text, which a test may
 * change while the thread runs; the atomic settings are read without needing it. Waits for input
 * last 20 ms at a time, so that stop_ is noticed soon.
 */
#include "testsupport/scpi_simulator.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

ScpiSimulator::ScpiSimulator(Link link) : link_(link)
{
    if (link_ == Link::PseudoTerminal) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        device_ = ptsname(master_);
        // Raw both ways: no echo, no line editing, LF kept as LF.
        termios raw{};
        tcgetattr(master_, &raw);
        cfmakeraw(&raw);
        tcsetattr(master_, TCSANOW, &raw);
        thread_ = std::thread([this] { ServePseudoTerminal(); });
        return;
    }
    std::mutex started;
    std::condition_variable ready;
    bool listening = false;
    thread_ = std::thread([&] {
        // The server lives in this thread; it is polled, not event driven.
        auto server = std::make_unique<QTcpServer>();
        // Port 0 lets the system pick a free port, so several simulators can run at once.
        server->listen(QHostAddress::LocalHost, 0);
        {
            std::lock_guard lock(started);
            port_ = server->serverPort();
            listening = true;
        }
        ready.notify_one();
        while (!stop_) {
            if (!server->waitForNewConnection(20))
                continue;
            std::unique_ptr<QTcpSocket> socket(server->nextPendingConnection());
            if (!socket)
                continue;
            ++connections;
            if (refuseConnections) {
                socket->abort();
                continue;
            }
            std::string line;
            // Clients are served one at a time: the next one is taken only after this connection
            // has ended.
            while (!stop_ && socket->state() == QAbstractSocket::ConnectedState) {
                // Bytes that are already buffered are read even when the wait times out.
                if (!socket->waitForReadyRead(20) && socket->bytesAvailable() == 0)
                    continue;
                const QByteArray bytes = socket->readAll();
                bool closeNow = false;
                const std::string reply = Answer(line, bytes.constData(), std::size_t(bytes.size()), closeNow);
                if (!reply.empty()) {
                    socket->write(reply.data(), qint64(reply.size()));
                    // This thread runs no event loop, so the write has to be driven here.
                    socket->waitForBytesWritten(1000);
                }
                if (closeNow) {
                    socket->abort();
                    break;
                }
            }
        }
    });
    std::unique_lock lock(started);
    // The thread fills in port_, which Url() needs as soon as the constructor returns. The
    // predicate covers a notice that came before this wait.
    ready.wait(lock, [&] { return listening; });
}

ScpiSimulator::~ScpiSimulator()
{
    // The thread uses master_ until it is joined, so the descriptor is closed only after that. It
    // is -1 if the thread has closed it already.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0)
        close(master_);
}

std::string ScpiSimulator::Url() const
{
    if (link_ == Link::Tcp)
        return "tcp://127.0.0.1:" + std::to_string(port_);
    return "serial:" + device_;
}

void ScpiSimulator::WithModel(const std::function<void(ScpiInstrumentModel&)>& change)
{
    // The change runs with the lock held, so it must not call Served, Commands, SendGarbage or
    // WithModel: they take the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    change(model_);
}

std::vector<double> ScpiSimulator::Served()
{
    // Returns a copy, since the thread may append to the log while the caller looks at it.
    std::lock_guard lock(mutex_);
    return model_.served;
}

std::vector<std::string> ScpiSimulator::Commands()
{
    std::lock_guard lock(mutex_);
    return model_.commands;
}

void ScpiSimulator::SendGarbage(const std::string& text)
{
    std::lock_guard lock(mutex_);
    garbage_ = text;
}

std::string ScpiSimulator::Answer(std::string& line, const char* data, std::size_t size, bool& closeNow)
{
    // A line may arrive in pieces: "REA" and then "D?" with its LF make one READ?, because the
    // caller keeps line between calls.
    std::string replies;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            line += data[i];
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::optional<std::string> reply;
        {
            std::lock_guard lock(mutex_);
            const bool read = line == "READ?" || line == "read?";
            // Counts down on READ? only. Set to 2, it lets two readings through (2 to 1, 1 to 0);
            // the third finds 0, closes the link and leaves -1, which turns the countdown off.
            if (read && closeAfterReadings >= 0 && closeAfterReadings-- == 0)
                closeNow = true;
            // A reading that is never sent is not served.
            if (closeNow || silent || (read && !garbage_.empty())) {
                // The model does not see this line, so it is logged by hand and changes no
                // setting.
                model_.commands.push_back(line);
                if (read && !garbage_.empty())
                    reply = garbage_;
            } else {
                reply = model_.Take(line);
            }
        }
        line.clear();
        if (closeNow)
            return replies;
        if (reply && !silent) {
            // The wait is outside the lock, so the test can reach the model meanwhile. Three
            // queries in one chunk at 100 ms each are answered together after 300 ms.
            if (replyDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(int(replyDelayMs)));
            replies += *reply + "\n";
        }
    }
    return replies;
}

void ScpiSimulator::ServePseudoTerminal()
{
    std::string line;
    char buffer[512];
    while (!stop_) {
        pollfd poller{master_, POLLIN, 0};
        if (poll(&poller, 1, 20) <= 0 || !(poller.revents & POLLIN))
            continue;
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        bool closeNow = false;
        const std::string reply = Answer(line, buffer, std::size_t(got), closeNow);
        if (closeNow) {
            // The adapter is pulled: the slave side hangs up.
            close(master_);
            master_ = -1;
            return;
        }
        std::size_t done = 0;
        // write may take only part of the reply; a failure drops the rest.
        while (done < reply.size()) {
            const ssize_t wrote = write(master_, reply.data() + done, reply.size() - done);
            if (wrote <= 0)
                break;
            done += std::size_t(wrote);
        }
    }
}
