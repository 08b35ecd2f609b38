#pragma once
// What the operator is told when a file is refused: the window shows these
// in a message box, qrvtool writes them on standard error.

#include "files/document.h"

#include <string>

// "Cannot open the file NAME: REASON." or "Cannot read the file NAME. WHAT";
// `load` is one that holds no document.
std::string DataFileRefusalText(const std::string& name, const DataFileLoad& load);

// "Cannot write the file NAME: REASON."
std::string WriteFailureText(const std::string& name, const std::string& reason);
