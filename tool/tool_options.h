#pragma once
// The command line of qrvtool:
//   qrvtool info FILE...
//   qrvtool export FILE... [-o DIR] [--force]
//   qrvtool csv FILE... [-o DIR] [--force]
// Options may stand anywhere after the command; "--" ends them.

#include <optional>
#include <string>
#include <vector>

struct ToolOptions {
    enum class Action { Run, Help, Version, Refuse };
    enum class Command { Info, Export, Csv };
    Action action = Action::Run;
    Command command = Command::Info;
    std::vector<std::string> files;
    std::optional<std::string> outputDirectory;  // -o DIR: instead of beside each file
    bool force = false;                          // existing output files are replaced
    std::string refusal;                         // why the line was refused
};

// Reads the arguments after the program name.
ToolOptions ParseToolOptions(const std::vector<std::string>& arguments);

// The text --help prints; a refused line prints its reason and this.
std::string ToolUsage();
