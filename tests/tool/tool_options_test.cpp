// qrvtool's command line: what each line asks for, and why a line is refused.

#include "tool/tool_options.h"

#include <gtest/gtest.h>

namespace {

using Action = ToolOptions::Action;
using Command = ToolOptions::Command;

// Files and options may be mixed, and the files keep their order. In {"csv", "-o", "out", "a.qrv",
// "--force"} the word out belongs to -o, so a.qrv is the one file. After "--" every word is a
// file, even "--force", and a lone "-" is a file too.
TEST(ToolOptions, ReadsTheCommandTheFilesAndTheOptionsAnywhereAfterIt)
{
    struct Case {
        std::vector<std::string> line;
        Command command;
        std::vector<std::string> files;
        // Stays empty when the line names no directory. Naming an empty one, as "--output=" does,
        // is refused instead.
        std::optional<std::string> output;
        bool force;
    };
    const Case cases[] = {
        {{"info", "a.qrv"}, Command::Info, {"a.qrv"}, std::nullopt, false},
        {{"export", "a.qrv", "b.qrv"}, Command::Export, {"a.qrv", "b.qrv"}, std::nullopt, false},
        {{"csv", "-o", "out", "a.qrv", "--force"}, Command::Csv, {"a.qrv"}, "out", true},
        {{"csv", "a.qrv", "--output=out", "-f", "b.qrv"}, Command::Csv, {"a.qrv", "b.qrv"}, "out", true},
        {{"export", "--output", "dir", "a.qrv"}, Command::Export, {"a.qrv"}, "dir", false},
        {{"csv", "--", "-odd.qrv", "--force"}, Command::Csv, {"-odd.qrv", "--force"}, std::nullopt, false},
        {{"info", "-"}, Command::Info, {"-"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        const ToolOptions options = ParseToolOptions(c.line);
        // ASSERT ends the whole test at the first refused line, and the refusal printed with it
        // tells which rule turned the line down.
        ASSERT_EQ(options.action, Action::Run) << options.refusal;
        EXPECT_EQ(options.command, c.command);
        EXPECT_EQ(options.files, c.files);
        EXPECT_EQ(options.outputDirectory, c.output);
        EXPECT_EQ(options.force, c.force);
    }
}

// Either option makes up for a missing command, and an unknown option after it no longer leads to
// a refusal.
TEST(ToolOptions, HelpAndVersionWinWhereverTheyStand)
{
    EXPECT_EQ(ParseToolOptions({"--help"}).action, Action::Help);
    EXPECT_EQ(ParseToolOptions({"csv", "a.qrv", "-h"}).action, Action::Help);
    EXPECT_EQ(ParseToolOptions({"--version"}).action, Action::Version);
    EXPECT_EQ(ParseToolOptions({"info", "--version", "--bogus"}).action, Action::Version);
}

TEST(ToolOptions, AWrongLineIsRefusedWithItsReason)
{
    struct Case {
        std::vector<std::string> line;
        const char* refusal;
    };
    // The first word is taken as the command, so a lone a.qrv is an unknown command, not a missing
    // one. In {"csv", "-o", "out"} the option uses up out, which leaves no file. "--output=" with
    // nothing behind it is reported under the short name -o.
    const Case cases[] = {
        {{}, "no command given"},
        {{"a.qrv"}, "unknown command a.qrv"},
        {{"convert", "a.qrv"}, "unknown command convert"},
        {{"csv"}, "no file given"},
        {{"csv", "-o", "out"}, "no file given"},
        {{"csv", "a.qrv", "-o"}, "-o needs a directory"},
        {{"csv", "a.qrv", "--output="}, "-o needs a directory"},
        {{"csv", "--bogus", "a.qrv"}, "unknown option --bogus"},
        {{"csv", "-x", "a.qrv"}, "unknown option -x"},
        {{"info", "-o", "out", "a.qrv"}, "info writes no files: -o and --force belong to export and csv"},
        {{"info", "--force", "a.qrv"}, "info writes no files: -o and --force belong to export and csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        const ToolOptions options = ParseToolOptions(c.line);
        EXPECT_EQ(options.action, Action::Refuse);
        EXPECT_EQ(options.refusal, c.refusal);
    }
}

}  // namespace
