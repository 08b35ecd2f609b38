// Serves the SCPI multimeter simulator on 127.0.0.1 until it is ended, for
// trying the real program against it:
//   quorvane_scpi_simulator [--port-file FILE] [--log FILE] [--delay-ms N]
// prints "tcp://127.0.0.1:PORT" (and writes it to FILE); on SIGTERM or
// SIGINT it writes every reading it served, one per line, to the log file.
// --delay-ms makes every reply wait N ms, as a meter's integration does.

#include "testsupport/scpi_simulator.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const char* portFile = nullptr;
    const char* logFile = nullptr;
    int delayMs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port-file") == 0)
            portFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--log") == 0)
            logFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--delay-ms") == 0)
            delayMs = std::atoi(argv[i + 1]);
    }
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    ScpiSimulator simulator;
    simulator.replyDelayMs = delayMs;
    std::cout << simulator.Url() << std::endl;
    if (portFile)
        std::ofstream(portFile) << simulator.Url() << "\n";
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (logFile) {
        std::ofstream log(logFile);
        log << std::setprecision(17);
        for (double volts : simulator.Served())
            log << volts << "\n";
    }
    return 0;
}
