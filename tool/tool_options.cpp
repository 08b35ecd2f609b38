/*
 * Turns the argument list into one ToolOptions in a single left-to-right pass, followed by checks
 * on the combination. The pass only collects: the first plain argument is the command, later ones
 * are files, and options fill their fields. Rules that depend on the whole line, such as info
 * refusing -o, wait until the loop ends, because options may come before or after the command.
 * Refusals all leave through one helper, so a refused result carries a reason and otherwise
 * default fields.
 */
#include "tool/tool_options.h"

namespace {

ToolOptions Refused(std::string reason)
{
    ToolOptions options;
    options.action = ToolOptions::Action::Refuse;
    options.refusal = std::move(reason);
    return options;
}

// The match is exact and case-sensitive; an empty result lets the caller word the refusal.
std::optional<ToolOptions::Command> CommandNamed(const std::string& name)
{
    if (name == "info")
        return ToolOptions::Command::Info;
    if (name == "export")
        return ToolOptions::Command::Export;
    if (name == "csv")
        return ToolOptions::Command::Csv;
    return std::nullopt;
}

}  // namespace

ToolOptions ParseToolOptions(const std::vector<std::string>& arguments)
{
    ToolOptions options;
    std::optional<ToolOptions::Command> command;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option, so it counts as a plain argument. After "--"
        // nothing is an option, and even a second "--" becomes a file name.
        const bool option = !onlyFiles && argument.size() > 1 && argument[0] == '-';
        if (!option) {
            if (command)
                options.files.push_back(argument);
            else if (!(command = CommandNamed(argument)))
                return Refused("unknown command " + argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help and version return at once, so later arguments are not checked, but an error
            // earlier in the line has already been refused.
            options.action = ToolOptions::Action::Help;
            return options;
        } else if (argument == "--version") {
            options.action = ToolOptions::Action::Version;
            return options;
        } else if (argument == "--force" || argument == "-f") {
            options.force = true;
        } else if (argument == "-o" || argument == "--output") {
            if (i + 1 >= arguments.size())
                return Refused(argument + " needs a directory");
            // The next argument is taken whatever it looks like, even with a leading "-", and the
            // increment keeps the loop from reading it again. A repeated option replaces the
            // earlier directory.
            options.outputDirectory = arguments[++i];
        } else if (argument.rfind("--output=", 0) == 0) {
            // sizeof counts the terminating zero, hence the minus one: "--output=out" yields
            // "out".
            options.outputDirectory = argument.substr(sizeof("--output=") - 1);
        } else {
            return Refused("unknown option " + argument);
        }
    }
    if (!command)
        return Refused("no command given");
    // Must precede the info check below, since the field defaults to Info until it is set.
    options.command = *command;
    if (options.files.empty())
        return Refused("no file given");
    if (options.command == ToolOptions::Command::Info && (options.outputDirectory || options.force))
        return Refused("info writes no files: -o and --force belong to export and csv");
    // Catches both "--output=" and an empty argument after -o; the optional is set then, but holds
    // no text.
    if (options.outputDirectory && options.outputDirectory->empty())
        return Refused("-o needs a directory");
    return options;
}

std::string ToolUsage()
{
    return "Usage: qrvtool info FILE...\n"
           "       qrvtool export FILE... [-o DIR] [--force]\n"
           "       qrvtool csv FILE... [-o DIR] [--force]\n"
           "Reads Quorvane data files (*.qrv) without a window.\n"
           "\n"
           "  info                 show each file's samples, description and axes\n"
           "  export               write NAME.txt per file, the text export of Save as\n"
           "  csv                  write NAME.csv per file: time_s,potential_V at full precision\n"
           "  -o, --output DIR     write into DIR instead of beside each file\n"
           "  -f, --force          replace existing output files (safely)\n"
           "  --help               show this text and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "Names are found in any letter case. Exit status: 0 when every file was\n"
           "handled, 1 when any was refused (each is named on standard error with the\n"
           "reason), 2 for a wrong command line.\n";
}
