/*
 * Exchanges newline-ended lines with a non-blocking character device through poll, write and read.
 * Sending and receiving each fix one deadline on entry, shared by all retries within that call.
 * Bytes read past the end of one line wait in pending_ for the next ReceiveLine. Open and SendLine
 * return a problem as text, empty on success, while ReceiveLine returns no value and fills
 * `problem`.
 */
#include "instrument/usbtmc_channel.h"

#include "instrument/io_device_channel.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait without end"; once the deadline
// has passed, 0 makes it check and return at once.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

std::string Seconds(int timeoutMs)
{
    return std::to_string(timeoutMs / 1000) + " s";
}

}  // namespace

std::string UsbTmcChannel::Open(int /*timeoutMs*/)
{
    Close();
    fd_ = ::open(device_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        return "cannot be reached: " + std::string(std::strerror(errno));
    return "";
}

std::string UsbTmcChannel::SendLine(std::string_view line, int timeoutMs)
{
    if (fd_ < 0)
        return "closed the connection";
    const std::string bytes = std::string(line) + "\n";
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    // A write may take only part of the line; `done` marks where the next one goes on.
    while (done < bytes.size()) {
        pollfd poller{fd_, POLLOUT, 0};
        const int ready = ::poll(&poller, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "took no command within " + Seconds(timeoutMs);
        if (poller.revents & (POLLERR | POLLHUP | POLLNVAL))
            return "closed the connection";
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        // Not an error: the device was not ready after all or a signal came in, so poll again with
        // the time that is left.
        if (wrote < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (wrote <= 0)
            return "closed the connection (" + std::string(std::strerror(errno)) + ")";
        done += std::size_t(wrote);
    }
    return "";
}

std::optional<std::string> UsbTmcChannel::ReceiveLine(int timeoutMs, std::string& problem)
{
    if (fd_ < 0) {
        problem = "closed the connection";
        return std::nullopt;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Looked for before any wait, since an earlier read may have brought several lines. With
        // "1.5\r\n2" pending, "1.5" is returned and "2" stays for the next call.
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string reply = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!reply.empty() && reply.back() == '\r')
                reply.pop_back();
            return reply;
        }
        // Reached only when no line end is pending, so this bounds the memory an endless reply can
        // take.
        if (pending_.size() > std::size_t(kMaxReplyLength)) {
            pending_.clear();
            problem = "sent a reply of more than " + std::to_string(kMaxReplyLength) + " bytes";
            return std::nullopt;
        }
        pollfd poller{fd_, POLLIN, 0};
        const int ready = ::poll(&poller, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        // An unfinished line stays in pending_ after a timeout, and the next call continues it.
        if (ready == 0) {
            problem = "did not answer within " + Seconds(timeoutMs);
            return std::nullopt;
        }
        // A hang-up with input still waiting is not the end yet: the data is read first.
        if (ready < 0 || (poller.revents & (POLLERR | POLLNVAL)) ||
            ((poller.revents & POLLHUP) && !(poller.revents & POLLIN))) {
            problem = "closed the connection";
            return std::nullopt;
        }
        char buffer[512];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0) {
            problem = "closed the connection";
            return std::nullopt;
        }
        pending_.append(buffer, std::size_t(got));
    }
}

void UsbTmcChannel::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the channel closed, so that a second Close() does not close a descriptor number that
    // may since belong to another file.
    fd_ = -1;
    pending_.clear();
}
