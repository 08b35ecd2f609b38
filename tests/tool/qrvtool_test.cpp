// qrvtool run as a user runs it, without a display, on good and damaged data
// files: what each command writes, what it refuses and its exit status.

#include "files/data_file.h"
#include "testsupport/program_run.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the built program inside a scratch directory and compares its exit status, both output
// streams and the files it leaves. ThreeSamples and NamedHeader make the content that GoodFile
// encodes, and DamagedFiles changes those bytes in one place at a time so that the reason for each
// refusal is known. Status 0 stands for success, 1 for a file or an output that was refused, and 2
// for a wrong command line. File names are given relative to the directory, and the messages are
// expected to repeat them that way.
ProgramRun Tool(const std::vector<std::string>& arguments, const fs::path& directory)
{
    return RunProgram(QRVTOOL_PATH, arguments, directory);
}

// The values are hard to write as text: one third has no finite decimal form, one time has eleven
// digits and one potential needs an exponent. That last one lies between the other two, so the
// potential's minimum is -0.4 and its maximum a third.
SampleSeries ThreeSamples()
{
    SampleSeries series;
    series.Append({R6(0.01L), R6(-0.4L)});
    series.Append({R6(0.03L), R6(1.0L / 3)});
    series.Append({R6(12345.678901L), R6(-1.7e-30L)});
    return series;
}

MeasurementHeader NamedHeader(const std::string& name)
{
    MeasurementHeader header = DefaultHeader();
    header.DateText.SetText("24.12.2026");
    header.NameText.SetText(name);
    header.OperatorText.SetText("Kim");
    return header;
}

// Has to give the same bytes on every call, since a test compares a file on disk with a fresh
// result.
std::vector<std::uint8_t> GoodFile(const std::string& name = "good")
{
    return EncodeDataFile(ThreeSamples(), NamedHeader(name));
}

// Stores the low byte first: 999, which is 0x03E7, becomes E7 03. Both `at` and `at + 1` must lie
// inside `bytes`.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Empty `bytes` means that no regular file is written under this name.
struct DamagedFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // after "Cannot read the file NAME. " or "Cannot open the file NAME: "
    bool unreadable = false;  // refused by the system, not by its content
};

std::vector<DamagedFile> DamagedFiles()
{
    const std::vector<std::uint8_t> good = GoodFile();
    std::vector<DamagedFile> files;
    // The prefix still counts every entry, so the data end before the count is met.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 100);
    files.push_back({"truncated.qrv", truncated, DescribeDataFileFault(DataFileFault::Truncated)});
    files.push_back({"text.qrv", {'h', 'e', 'l', 'l', 'o', '\n'}, DescribeDataFileFault(DataFileFault::NotASeries)});
    std::vector<std::uint8_t> unknown = good;
    // Skips the prefix and one whole sample, which leads to the type of the second entry; the
    // first stays valid.
    PutU16(unknown, kSeriesPrefixSize + kSampleEntrySize, 999);
    files.push_back({"unknown.qrv", unknown, DescribeDataFileFault(DataFileFault::UnknownType)});
    std::vector<std::uint8_t> noEntry = good;
    // Offset 2 holds the number of entries, which is 4 in the good file: three samples and the
    // header.
    PutU16(noEntry, 2, 0);
    files.push_back({"noentry.qrv", noEntry, DescribeDataFileFault(DataFileFault::NoEntry)});
    // The count leaves out the header: the last entry read is a sample.
    std::vector<std::uint8_t> sampleLast = good;
    PutU16(sampleLast, 2, 3);
    files.push_back({"samplelast.qrv", sampleLast, DescribeDataFileFault(DataFileFault::NoHeaderAtEnd)});
    std::vector<std::uint8_t> headerFirst = good;
    // The first entry now claims to be a header although three more entries follow it.
    PutU16(headerFirst, kSeriesPrefixSize, kHeaderType);
    files.push_back({"headerfirst.qrv", headerFirst, DescribeDataFileFault(DataFileFault::MisplacedHeader)});
    // The reasons of these two are the operating system's messages, not texts for a DataFileFault.
    files.push_back({"missing.qrv", {}, "No such file or directory.", true});
    files.push_back({"folder.qrv", {}, "Is a directory.", true});
    return files;
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty directory and no
// output of another test.
class Qrvtool : public ::testing::Test {
protected:
    ScratchDirectory scratch;

    // missing.qrv meets neither condition and so stays absent, as its case requires.
    void WriteDamaged()
    {
        for (const DamagedFile& file : DamagedFiles()) {
            if (std::string(file.name) == "folder.qrv")
                fs::create_directory(scratch / file.name);
            else if (!file.bytes.empty())
                scratch.Write(file.name, file.bytes);
        }
    }

    std::string ReadText(const std::string& name) const
    {
        const std::vector<std::uint8_t> bytes = scratch.Read(name);
        return std::string(bytes.begin(), bytes.end());
    }
};

// The whole error output for one file, for example "qrvtool: Cannot open the file folder.qrv: Is a
// directory." and a line end. A content fault has a full stop after the name instead of the colon.
std::string Refusal(const DamagedFile& file)
{
    return std::string("qrvtool: ") + (file.unreadable ? "Cannot open the file " : "Cannot read the file ") +
           file.name + (file.unreadable ? ": " : ". ") + file.reason + "\n";
}

TEST_F(Qrvtool, EachCommandHandlesAGoodFileAndRefusesEachDamagedOneWithTheWindowsReason)
{
    scratch.Write("good.qrv", GoodFile());
    scratch.Write("empty.qrv", EncodeDataFile(SampleSeries{}, NamedHeader("empty")));
    WriteDamaged();
    struct Command {
        const char* name;
        const char* extension;  // of the file written, none for info
    };
    // The three commands share one directory. Their outputs differ in extension, so none of them
    // meets an existing file and --force isn't needed.
    for (const Command command : {Command{"info", nullptr}, Command{"export", ".txt"}, Command{"csv", ".csv"}}) {
        SCOPED_TRACE(command.name);
        for (const char* good : {"good", "empty"}) {
            SCOPED_TRACE(good);
            const ProgramRun run = Tool({command.name, std::string(good) + ".qrv"}, scratch.Path());
            EXPECT_EQ(run.ExitStatus, 0);
            EXPECT_EQ(run.Err, "");
            if (command.extension) {
                EXPECT_EQ(run.Out, "");
                EXPECT_FALSE(scratch.Read(std::string(good) + command.extension).empty());
            } else {
                EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), std::string(good) + ".qrv");
            }
        }
        for (const DamagedFile& file : DamagedFiles()) {
            SCOPED_TRACE(file.name);
            const ProgramRun run = Tool({command.name, file.name}, scratch.Path());
            EXPECT_EQ(run.ExitStatus, 1);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, Refusal(file));
        }
        // Nothing was written for a damaged file.
        for (const std::string& entry : scratch.Entries())
            EXPECT_TRUE(entry.rfind("good.", 0) == 0 || entry.rfind("empty.", 0) == 0 ||
                        fs::path(entry).extension() == ".qrv")
                << entry;
    }
}

TEST_F(Qrvtool, InfoShowsTheSamplesTheDescriptionAndTheAxes)
{
    // E9 is the Windows-1252 byte for an accented e; the tool is expected to print it as the UTF-8
    // pair C3 A9.
    MeasurementHeader header = NamedHeader("Caf\xE9");
    header.Damping = 20;
    header.Period = R6(0.5L);
    header.TimeMaxText.SetText("2 min");
    scratch.Write("Run1.QRV", EncodeDataFile(ThreeSamples(), header));
    // Asked for in lower case but stored as Run1.QRV: the file is found regardless of case and
    // shown as it is spelt on disk.
    const ProgramRun run = Tool({"info", "run1.qrv"}, scratch.Path());
    EXPECT_EQ(run.ExitStatus, 0);
    // The third of a volt is cut to twelve digits here, unlike in the CSV file. Fields not set
    // above, such as the empty time and the potential axis, come from DefaultHeader.
    EXPECT_EQ(run.Out,
              "Run1.QRV\n"
              "  samples:        3\n"
              "  first time:     0.01 s\n"
              "  last time:      12345.678901 s\n"
              "  potential min:  -0.4 V\n"
              "  potential max:  0.333333333333 V\n"
              "  date:           24.12.2026\n"
              "  time:           \n"
              "  name:           Caf\xC3\xA9\n"
              "  operator:       Kim\n"
              "  period:         0.5 s\n"
              "  damping:        20 %\n"
              "  time axis:      0 .. 2 min\n"
              "  potential axis: -1 .. 1 V\n");
}

TEST_F(Qrvtool, ABatchGoesOnPastABadFileAndSaysWhichItWas)
{
    scratch.Write("a.qrv", GoodFile("a"));
    scratch.Write("bad.qrv", {'n', 'o'});
    scratch.Write("C.QRV", GoodFile("c"));
    for (const char* command : {"csv", "export"}) {
        SCOPED_TRACE(command);
        // The option follows the files here and precedes them in other tests; both orders must
        // work.
        const ProgramRun run = Tool({command, "a.qrv", "bad.qrv", "c.qrv", "--force"}, scratch.Path());
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_EQ(run.Err, std::string("qrvtool: Cannot read the file bad.qrv. ") +
                               DescribeDataFileFault(DataFileFault::NotASeries) + "\n");
        // One side is made a std::string so that the texts are compared and not two pointers.
        const std::string extension = std::string(".") + (command == std::string("csv") ? "csv" : "txt");
        EXPECT_FALSE(scratch.Read("a" + extension).empty());
        EXPECT_FALSE(scratch.Read("C" + extension).empty());  // named after the file as it is spelt
        EXPECT_FALSE(fs::exists(scratch / ("bad" + extension)));
    }
    const ProgramRun info = Tool({"info", "a.qrv", "bad.qrv", "c.qrv"}, scratch.Path());
    EXPECT_EQ(info.ExitStatus, 1);
    EXPECT_NE(info.Out.find("a.qrv\n"), std::string::npos);
    // A blank line separates the descriptions of two files.
    EXPECT_NE(info.Out.find("\n\nC.QRV\n"), std::string::npos);
}

TEST_F(Qrvtool, AnExistingOutputIsReplacedOnlyWithForceAndThenSafely)
{
    scratch.Write("run.qrv", GoodFile());
    scratch.Write("run.csv", {'o', 'l', 'd'});
    // Without --force the existing file is an error of status 1, and its old content must survive.
    const ProgramRun refused = Tool({"csv", "run.qrv"}, scratch.Path());
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_EQ(refused.Err, "qrvtool: run.csv exists; --force replaces it\n");
    EXPECT_EQ(ReadText("run.csv"), "old");

    const ProgramRun forced = Tool({"csv", "--force", "run.qrv"}, scratch.Path());
    EXPECT_EQ(forced.ExitStatus, 0) << forced.Err;
    // 16 is the length of the first line, line end included.
    EXPECT_EQ(ReadText("run.csv").substr(0, 16), "# file: run.qrv\n");
    // Replaced through a temporary file that is gone again.
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"run.csv", "run.qrv"}));

    // The data file itself is never an output, not even with --force.
    scratch.Write("table.txt", GoodFile());
    // Export writes to the input's name with .txt, so an input already called table.txt makes both
    // names the same.
    const ProgramRun itself = Tool({"export", "--force", "table.txt"}, scratch.Path());
    EXPECT_EQ(itself.ExitStatus, 1);
    EXPECT_EQ(itself.Err, "qrvtool: table.txt is the data file itself; it is not replaced\n");
    EXPECT_EQ(scratch.Read("table.txt"), GoodFile());
}

TEST_F(Qrvtool, OutputGoesBesideEachFileOrIntoTheDirectoryNamed)
{
    fs::create_directories(scratch / "one");
    fs::create_directories(scratch / "two");
    fs::create_directories(scratch / "out");
    scratch.Write("one/run.qrv", GoodFile("one"));
    scratch.Write("two/run.qrv", GoodFile("two"));

    // RUN.qrv finds two/run.qrv, and the output is called run.txt after the name on disk.
    const ProgramRun beside = Tool({"export", "one/run.qrv", "two/RUN.qrv"}, scratch.Path());
    EXPECT_EQ(beside.ExitStatus, 0) << beside.Err;
    EXPECT_NE(ReadText("one/run.txt").find("Name: one\r\n"), std::string::npos);
    EXPECT_NE(ReadText("two/run.txt").find("Name: two\r\n"), std::string::npos);

    // Two files of one name into one directory: the second would replace the
    // first one's output, even with --force.
    const ProgramRun into = Tool({"csv", "-o", "out", "--force", "one/run.qrv", "two/run.qrv"}, scratch.Path());
    EXPECT_EQ(into.ExitStatus, 1);
    EXPECT_EQ(into.Err, "qrvtool: out/run.csv was written for another file of this call; it is not replaced\n");
    // The files are handled in the order given, so the output kept is that of one/run.qrv.
    EXPECT_NE(ReadText("out/run.csv").find("# name: one\n"), std::string::npos);
    // With -o the output goes only to the named directory, with no copy beside the data file.
    EXPECT_FALSE(fs::exists(scratch / "one/run.csv"));

    // A missing output directory isn't created. It counts as a wrong command line, hence status 2
    // and the usage text.
    const ProgramRun nowhere = Tool({"csv", "-o", "absent", "one/run.qrv"}, scratch.Path());
    EXPECT_EQ(nowhere.ExitStatus, 2);
    EXPECT_EQ(nowhere.Err.substr(0, nowhere.Err.find('\n')), "qrvtool: -o absent: not a directory");
    EXPECT_NE(nowhere.Err.find("Usage: qrvtool"), std::string::npos);
}

TEST_F(Qrvtool, AWrongCommandLineShowsTheUsageAndExitsWithTwo)
{
    scratch.Write("run.qrv", GoodFile());
    // In order: no command, a file in place of the command, an unknown command, no file, an
    // unknown option, and an option that info doesn't take.
    const std::vector<std::vector<std::string>> lines = {
        {}, {"run.qrv"}, {"convert", "run.qrv"}, {"csv"}, {"csv", "--bogus", "run.qrv"}, {"info", "-o", ".", "run.qrv"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(testing::PrintToString(line));
        const ProgramRun run = Tool(line, scratch.Path());
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("qrvtool: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("\n\nUsage: qrvtool info FILE...\n"), std::string::npos) << run.Err;
    }
    // Some of the lines name a good file, yet no output may appear beside it.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"run.qrv"});

    // Usage that was asked for goes to the standard output with status 0; after a mistake it goes
    // to the error output with status 2.
    const ProgramRun help = Tool({"--help"}, scratch.Path());
    EXPECT_EQ(help.ExitStatus, 0);
    EXPECT_EQ(help.Out.rfind("Usage: qrvtool info FILE...\n", 0), 0u);
    EXPECT_EQ(help.Err, "");
    const ProgramRun version = Tool({"--version"}, scratch.Path());
    EXPECT_EQ(version.ExitStatus, 0);
    // Finding the text at position 0 tests the beginning only, so the version number may change
    // freely.
    EXPECT_EQ(version.Out.rfind("qrvtool ", 0), 0u);
}

// Python's csv module and float() read every number back to the stored value.
TEST_F(Qrvtool, CsvReadsBackInPythonAtFullPrecision)
{
    const SampleSeries series = ThreeSamples();
    scratch.Write("run.qrv", EncodeDataFile(series, NamedHeader("run")));
    // A failure ends the test here, because the script below needs run.csv.
    ASSERT_EQ(Tool({"csv", "run.qrv"}, scratch.Path()).ExitStatus, 0);
    // Lines starting with # are dropped before the csv module sees them, and the first row left
    // must be the column names. A failed assertion in the script ends Python with a status other
    // than 0 and a traceback, which the check below shows.
    const char* script =
        "import csv, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows = list(csv.reader(line for line in f if not line.startswith('#')))\n"
        "assert rows[0] == ['time_s', 'potential_V'], rows[0]\n"
        "for t, p in rows[1:]:\n"
        "    print(float(t).hex(), float(p).hex())\n";
    // With -c the arguments after the script start at sys.argv[1], so that is run.csv.
    const ProgramRun python = RunProgram("/usr/bin/python3", {"-c", script, "run.csv"}, scratch.Path());
    ASSERT_EQ(python.ExitStatus, 0) << python.Err;
    // Python's exact hexadecimal form of each double, read back here.
    std::istringstream printed(python.Out);
    // The rows must come in the order of the samples; a missing row fails the read and ends the
    // test.
    for (const SamplePoint& point : series) {
        std::string time, potential;
        ASSERT_TRUE(printed >> time >> potential);
        // strtod reads the hexadecimal form without rounding and widening to long double is exact,
        // so equality can be demanded. The comparison is with the value the series holds, not with
        // the literal it was made from.
        EXPECT_EQ(static_cast<long double>(std::strtod(time.c_str(), nullptr)), point.Time.Value()) << time;
        EXPECT_EQ(static_cast<long double>(std::strtod(potential.c_str(), nullptr)), point.Potential.Value())
            << potential;
    }
    // A word left over would mean more rows than samples.
    std::string more;
    EXPECT_FALSE(printed >> more) << more;
}

}  // namespace
