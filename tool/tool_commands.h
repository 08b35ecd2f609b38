#pragma once
// qrvtool's three commands on a list of data files, each file handled on its
// own: a refused file is named on `err` with the reason and the others go on.

#include "files/document.h"
#include "tool/tool_options.h"

#include <filesystem>
#include <ostream>
#include <string>

// The exit status: 0 when every file was handled, 1 when any was refused,
// 2 when the output directory is not one (told on `err`).
int RunToolCommand(const ToolOptions& options, std::ostream& out, std::ostream& err);

// The info block of a loaded document: its name (`shownName`), the samples,
// their time and potential ranges, the description, period, damping and axes.
std::string DocumentInfoText(const std::string& shownName, const Document& document);
