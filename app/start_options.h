// The command line of the program, read before any window exists so that
// --help, --version and a refused line need no display.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct StartOptions {
    enum class Action { Start, Help, Version, Refuse };
    Action action = Action::Start;
    std::optional<std::string> instrument;  // --instrument URL, for this start only
    std::vector<std::string> files;         // data files to open after the start-up
    std::string refusal;                    // why the line was refused
};

// Reads the arguments after the program name. Options of Qt's own that begin
// with a single dash are not ours; the caller reads the line again once Qt
// has taken them out, and only that reading's files count.
StartOptions ParseStartOptions(const std::vector<std::string>& arguments);

// The text --help prints; a refused line prints its reason and this.
std::string StartUsage();
