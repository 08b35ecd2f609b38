/*
 * Runs one command over a list of data files: it either prints a summary of each or exports each
 * as CSV or text. RunToolCommand checks the output directory and hands over to Batch, which finds,
 * loads and processes the files in turn. A file that fails is reported on the error stream and the
 * rest are still handled; the exit status tells afterwards whether one failed. Batch remembers the
 * outputs it has written, so that two inputs of one call cannot end up in the same file.
 */
#include "tool/tool_commands.h"

#include "core/file_lookup.h"
#include "core/windows1252.h"
#include "files/file_messages.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What the window shows when the disk is full (its message 4).
constexpr const char* kFullDisk = "Cannot write. Full disk.";

// A value at the 6-byte real's own precision (12 significant digits).
std::string ValueText(long double value)
{
    // The L in the format is required for a long double. Trailing zeros are dropped: 0.25 gives
    // "0.25", and a third gives "0.333333333333".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.12Lg", value);
    return buffer;
}

// A named data file found in any letter case: its own spelling when found.
fs::path FoundPath(const fs::path& given)
{
    // A bare name has an empty parent path, so the search uses "." instead. The result is built on
    // the parent as given, so it gains no "./" in messages. A name that is not found is returned
    // unchanged, and reading it then gives the refusal.
    const fs::path directory = given.parent_path().empty() ? fs::path(".") : given.parent_path();
    const std::optional<fs::path> found = FindFileNoCase(directory, given.filename().string());
    return found ? given.parent_path() / found->filename() : given;
}

// Holds references to the options and both streams, which must outlive it.
class Batch {
public:
    Batch(const ToolOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err)
    {
    }

    int Run()
    {
        bool allHandled = true;
        bool firstBlock = true;
        for (const std::string& given : options_.files) {
            const fs::path path = FoundPath(given);
            DataFileLoad load = Document::ReadDataFile(path);
            if (!load.Loaded) {
                // Refuse returns false, and allHandled is never set back to true, so one failure
                // decides the exit status while the loop goes on.
                allHandled = Refuse(DataFileRefusalText(given, load));
                continue;
            }
            Document document;
            document.TakeLoaded(std::move(*load.Loaded), path.filename().string());
            if (options_.command == ToolOptions::Command::Info) {
                // The blank line goes before each block but the first one printed, so a refused
                // file leaves no gap.
                if (!firstBlock)
                    out_ << "\n";
                firstBlock = false;
                out_ << DocumentInfoText(path.string(), document);
            } else if (!Write(path, document)) {
                allHandled = false;
            }
        }
        out_.flush();
        return allHandled ? 0 : 1;
    }

private:
    bool Refuse(const std::string& reason)
    {
        err_ << "qrvtool: " << reason << "\n";
        return false;
    }

    bool Write(const fs::path& input, const Document& document)
    {
        const bool csv = options_.command == ToolOptions::Command::Csv;
        const fs::path directory = options_.outputDirectory ? fs::path(*options_.outputDirectory)
                                                            : input.parent_path();
        fs::path target = directory / input.filename();
        // Only the last extension is replaced: "a.b.dat" becomes "a.b.csv". So "run.dat" and
        // "run.old" share the target "run.csv", and the second is refused below.
        target.replace_extension(csv ? ".csv" : ".txt");
        const std::string shown = target.string();

        std::error_code error;
        // Resolves "..", links and relative parts, so that two spellings of one path compare
        // equal. The weak form also accepts a target that does not exist yet.
        const fs::path written = fs::weakly_canonical(fs::absolute(target, error), error);
        // Tested before --force is looked at: that option replaces files from before this call,
        // not an output of the call itself.
        if (written_.count(written))
            return Refuse(shown + " was written for another file of this call; it is not replaced");
        // symlink_status does not follow the link, so a link that points nowhere also counts as
        // existing.
        if (fs::exists(fs::symlink_status(target, error))) {
            // Compares the files themselves and not their names. A text export of "notes.txt"
            // beside its input would land on the input, which is refused even with --force.
            if (fs::equivalent(target, input, error))
                return Refuse(shown + " is the data file itself; it is not replaced");
            if (!options_.force)
                return Refuse(shown + " exists; --force replaces it");
        }
        const fs::path room = directory.empty() ? fs::path(".") : directory;
        if (!(csv ? document.RoomToExportCsv(room) : document.RoomToExport(room)))
            return Refuse(kFullDisk);
        const SafeWriteResult result = csv ? document.ExportCsv(target) : document.ExportText(target);
        if (!result)
            return Refuse(WriteFailureText(shown, result.Error));
        // Noted only after a successful write, so a failed export does not block a later file with
        // the same target.
        written_.insert(written);
        return true;
    }

    const ToolOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    std::set<fs::path> written_;  // the outputs of this call, so none replaces another
};

}  // namespace

std::string DocumentInfoText(const std::string& shownName, const Document& document)
{
    const MeasurementHeader& header = document.Header();
    const SampleSeries& series = document.Series();
    std::string text = shownName + "\n";
    const auto line = [&text](const char* label, const std::string& value) {
        text += "  ";
        text += label;
        // Pads the label to 16 columns: "samples:" has 8 characters and gets 8 spaces. The limit
        // of 15 leaves at least one space and keeps the unsigned subtraction from wrapping on a
        // longer label.
        text += std::string(16 - std::min<std::size_t>(15, std::string(label).size()), ' ');
        text += value;
        text += "\n";
    };
    // Header texts are stored as Windows-1252 and shown as UTF-8.
    const auto stored = [](const std::string& bytes) { return Windows1252ToUtf8(bytes); };
    line("samples:", std::to_string(series.Count()));
    // An empty series has no first or last sample to read, so dashes stand in for the values.
    if (series.Count() == 0) {
        line("first time:", "-");
        line("last time:", "-");
        line("potential min:", "-");
        line("potential max:", "-");
    } else {
        // Starting from the first sample and not from 0 keeps the range right for one sign: -0.3
        // and -0.1 give a maximum of -0.1.
        long double low = series.At(0).Potential.Value();
        long double high = low;
        for (const SamplePoint& point : series) {
            low = std::min(low, point.Potential.Value());
            high = std::max(high, point.Potential.Value());
        }
        // First and last go by position in the series; the times are not compared.
        line("first time:", ValueText(series.At(0).Time.Value()) + " s");
        line("last time:", ValueText(series.At(series.Count() - 1).Time.Value()) + " s");
        line("potential min:", ValueText(low) + " V");
        line("potential max:", ValueText(high) + " V");
    }
    line("date:", stored(header.DateText.Text()));
    line("time:", stored(header.TimeText.Text()));
    line("name:", stored(header.NameText.Text()));
    line("operator:", stored(header.OperatorText.Text()));
    line("period:", ValueText(header.Period.Value()) + " s");
    line("damping:", std::to_string(header.Damping) + " %");
    // The axis limits are texts from the header and are not worked out from the samples.
    line("time axis:", stored(header.TimeMinText.Text()) + " .. " + stored(header.TimeMaxText.Text()));
    line("potential axis:",
         stored(header.PotentialMinText.Text()) + " .. " + stored(header.PotentialMaxText.Text()));
    return text;
}

int RunToolCommand(const ToolOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.outputDirectory) {
        std::error_code error;
        // Checked once before a file is read, so a wrong -o ends the call with status 2 and no
        // output. With the error code, a path that cannot be examined counts as no directory
        // instead of throwing.
        if (!fs::is_directory(*options.outputDirectory, error)) {
            err << "qrvtool: -o " << *options.outputDirectory << ": not a directory\n\n" << ToolUsage();
            return 2;
        }
    }
    return Batch(options, out, err).Run();
}
