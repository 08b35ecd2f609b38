// qrvtool: Quorvane's data files on the command line, without a window.

#include "tool/tool_commands.h"
#include "tool/tool_options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // Leaves out argv[0], the program's own name.
    const ToolOptions options = ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case ToolOptions::Action::Help:
        std::cout << ToolUsage();
        return 0;
    case ToolOptions::Action::Version:
        std::cout << "qrvtool " QUORVANE_VERSION "\n";
        return 0;
    case ToolOptions::Action::Refuse:
        // Errors go to stderr, so redirected output stays free of them. Status 2 marks a bad
        // command line, while 1 comes from RunToolCommand when a file could not be handled.
        std::cerr << "qrvtool: " << options.refusal << "\n\n" << ToolUsage();
        return 2;
    case ToolOptions::Action::Run:
        break;
    }
    return RunToolCommand(options, std::cout, std::cerr);
}
