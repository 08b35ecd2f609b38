/*
 * Exchanges newline-terminated lines over the QIODevice that a subclass supplies through Device().
 * Each call measures its waits against a single deadline. SendLine returns an empty string on
 * success and otherwise a phrase naming the problem. Bytes received after a newline stay in
 * pending_ for the next ReceiveLine, until DropInput discards them.
 */
#include "instrument/io_device_channel.h"

#include <QDeadlineTimer>
#include <QIODevice>

std::string IoDeviceChannel::SendLine(std::string_view line, int timeoutMs)
{
    QIODevice* device = Device();
    if (!device || Dropped())
        return "closed the connection";
    QByteArray bytes(line.data(), qsizetype(line.size()));
    bytes.append('\n');
    if (device->write(bytes) != bytes.size())
        return "refused the command " + std::string(line);
    QDeadlineTimer deadline(timeoutMs);
    while (device->bytesToWrite() > 0) {
        // One wait may write only part of the bytes, so the loop repeats with the time that
        // remains.
        if (!device->waitForBytesWritten(int(deadline.remainingTime())) || deadline.hasExpired()) {
            if (Dropped())
                return "closed the connection";
            // If the last bytes left just as the deadline passed, the command counts as sent.
            if (device->bytesToWrite() > 0)
                return "took no command within " + std::to_string(timeoutMs / 1000) + " s";
        }
    }
    return "";
}

std::optional<std::string> IoDeviceChannel::ReceiveLine(int timeoutMs, std::string& problem)
{
    QIODevice* device = Device();
    if (!device) {
        problem = "closed the connection";
        return std::nullopt;
    }
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pending_.append(device->readAll());
        const qsizetype end = pending_.indexOf('\n');
        if (end >= 0) {
            QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line.toStdString();
        }
        // Reached only without a newline in the buffer, so this bounds how far an unfinished line
        // can grow.
        if (pending_.size() > kMaxReplyLength) {
            problem = "sent a reply of more than " + std::to_string(kMaxReplyLength) + " bytes";
            pending_.clear();
            return std::nullopt;
        }
        // Tested after the buffer, so a complete line that came in before the link closed is still
        // returned.
        if (Dropped()) {
            problem = "closed the connection";
            return std::nullopt;
        }
        // A partial line stays in pending_, and the next call continues it.
        if (deadline.hasExpired()) {
            problem = "did not answer within " + std::to_string(timeoutMs / 1000) + " s";
            return std::nullopt;
        }
        // Data, a closed link or the deadline: the loop looks again.
        device->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}
