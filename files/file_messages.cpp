/*
 * Joins a file name and a failure's reason into one message text.
 */
#include "files/file_messages.h"

std::string DataFileRefusalText(const std::string& name, const DataFileLoad& load)
{
    // A file that never opened has no content fault, so only OpenError is used.
    if (!load.Opened)
        return "Cannot open the file " + name + ": " + load.OpenError + ".";
    return "Cannot read the file " + name + ". " + DescribeDataFileFault(load.Fault);
}

std::string WriteFailureText(const std::string& name, const std::string& reason)
{
    return "Cannot write the file " + name + ": " + reason + ".";
}
