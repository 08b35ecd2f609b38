/*
 * Turns the argument list into a StartOptions value in one pass from left to right, and holds the
 * usage text. The first --help, --version or error ends the pass at once, so later arguments
 * cannot change the outcome: "--help --bogus" gives Help, while "--bogus --help" is refused. If
 * the pass reaches the end, the action stays Start, the files keep their given order and the last
 * --instrument wins.
 */
#include "app/start_options.h"

#include "devices/instrument_url.h"

namespace {

StartOptions Refused(std::string reason)
{
    StartOptions options;
    options.action = StartOptions::Action::Refuse;
    options.refusal = std::move(reason);
    return options;
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& arguments)
{
    StartOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The empty test must come before argument[0] is looked at. An empty argument and a lone -
        // count as files, and after -- so does --help.
        if (onlyFiles || argument.empty() || argument[0] != '-' || argument == "-") {
            options.files.push_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            options.action = StartOptions::Action::Help;
            return options;
        } else if (argument == "--version") {
            options.action = StartOptions::Action::Version;
            return options;
        } else if (argument == "--instrument" || argument.rfind("--instrument=", 0) == 0) {
            if (argument == "--instrument") {
                if (i + 1 >= arguments.size())
                    return Refused("--instrument needs a URL");
                // Taken as it stands, even with a leading dash; ++i keeps the URL from being read
                // again as a file.
                options.instrument = arguments[++i];
            } else {
                // sizeof counts the terminating null, hence the minus 1: 13 characters are cut,
                // and --instrument=sim leaves sim.
                options.instrument = argument.substr(sizeof("--instrument=") - 1);
            }
            if (const InstrumentUrlReading url = ReadInstrumentUrl(*options.instrument); !url.url)
                return Refused(url.problem);
        } else if (argument.rfind("--", 0) == 0) {
            return Refused("unknown option " + argument);
        }
        // A single-dash option is Qt's (-platform, -style, ...): Qt reads it.
    }
    return options;
}

std::string StartUsage()
{
    return "Usage: quorvane [OPTION]... [FILE.qrv]\n"
           "Records the potential of an electrode against time.\n"
           "\n"
           "  FILE.qrv             open this data file after the start-up\n"
           "  --instrument URL     record from this instrument for this start only\n"
           "  --help               show this text and exit\n"
           "  --version            show the program's version and exit\n"
           "\n"
           "URL is sim (the simulated modules), tcp://HOST[:PORT] (a SCPI socket,\n"
           "port 5025 when omitted), serial:DEVICE[?baud=N] (9600 8N1 when omitted)\n"
           "or usbtmc:DEVICE (e.g. usbtmc:/dev/usbtmc0).\n";
}
