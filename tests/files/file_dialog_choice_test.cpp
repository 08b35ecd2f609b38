// What a file dialog's answer means for the document commands, without a
// window: the directory followed and kept, the name opened, what Save as writes.

#include "files/file_dialog_choice.h"

#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds the answer of a confirmed dialog; a cancelled one is passed as std::nullopt instead.
// Filter 1 stands for data files and 2 for the text export.
FileDialogChoice Choice(const fs::path& path, int filterIndex = 1)
{
    return FileDialogChoice{QString::fromStdString(path.string()), filterIndex};
}

TEST(FileDialogChoice, TheChosenDirectoryBecomesCurrentAndIsKept)
{
    ScratchDirectory scratch;
    fs::create_directory(scratch / "sub");
    SettingsBlock settings;
    // Only the directory part counts: a.qrv does not exist, and the empty result means success.
    EXPECT_EQ(FollowDialogDirectory(settings, Choice(scratch / "sub" / "a.qrv")), "");
    // current_path may give the resolved form of a path that leads through symbolic links, so the
    // expected side is made canonical as well.
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch / "sub"));
    EXPECT_EQ(settings.CurrentDirectory.Text(), fs::current_path().string());

    // Without a choice the current directory stays and is kept.
    settings.CurrentDirectory.SetText("elsewhere");
    EXPECT_EQ(FollowDialogDirectory(settings, std::nullopt), "");
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch / "sub"));
    EXPECT_EQ(settings.CurrentDirectory.Text(), fs::current_path().string());
}

TEST(FileDialogChoice, ADirectoryThatCannotBeEnteredGivesTheReasonAndStaysBehind)
{
    ScratchDirectory scratch;
    SettingsBlock settings;
    const fs::path missing = scratch / "missing";
    EXPECT_NE(FollowDialogDirectory(settings, Choice(missing / "a.qrv")), "");
    // A failed change must leave the process where it was, in the scratch directory.
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch.Path()));
    // The text is taken from the chosen path alone, so a directory that does not exist is still
    // named.
    EXPECT_EQ(ChosenDirectoryText(Choice(missing / "a.qrv")), QString::fromStdString(missing.string()));
}

TEST(FileDialogChoice, TheOpenedNameTakesTheFilesOwnSpelling)
{
    ScratchDirectory scratch;
    std::ofstream(scratch / "RUN1.QRV") << "x";
    // The match ignores case and returns the name as it is on disk. With no matching file, as
    // below, the chosen name is kept.
    EXPECT_EQ(OpenedFileName(scratch.Path(), Choice(scratch / "run1.qrv")), "RUN1.QRV");
    EXPECT_EQ(OpenedFileName(scratch.Path(), Choice(scratch / "other.qrv")), "other.qrv");
}

TEST(FileDialogChoice, SaveAsAddsTheDataExtensionAndTheTextFilterExports)
{
    struct Case {
        const char* chosen;
        int filter;
        const char* name;
        bool textExport;
    };
    // The extension is added only where there is none, so run.dat stays as chosen. The filter
    // alone decides on the export: run with filter 2 becomes run.qrv and is still exported as
    // text.
    const Case cases[] = {
        {"/d/run", 1, "run.qrv", false},
        {"/d/run.qrv", 1, "run.qrv", false},
        {"/d/run.dat", 1, "run.dat", false},
        {"/d/run", 2, "run.qrv", true},
        {"/d/run.txt", 2, "run.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const SaveAsTarget target = SaveAsTargetOf(Choice(c.chosen, c.filter));
        EXPECT_EQ(target.Name, fs::path(c.name));
        EXPECT_EQ(target.TextExport, c.textExport);
    }
}

}  // namespace
