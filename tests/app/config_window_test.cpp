// The configuration file as the main window uses it: read while the window is
// built in the start-up directory, written there by "&Config write".

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "files/config_file.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using CallKind = ScriptedDesktop::CallKind;

// The id that the command table routes to WriteConfig; the tests send it through Dispatch, as the
// menu does.
constexpr int kConfigWriteCommand = 107;

// Counts repaint requests without drawing. While the base constructor runs, virtual calls still go
// to MainWindow's own version, so only requests made after construction are counted.
class RepaintCountingWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    int repaints = 0;
    void RepaintGraph() override { ++repaints; }
};

// Runs each test in a fresh start-up directory whose path is longer than the
// 64 characters a stored directory text could hold; restores the current
// directory and removes everything afterwards.
class ConfigWindowTest : public ::testing::Test {
protected:
    // The old directory is saved before anything changes, since TearDown goes back to it. Both
    // directories must exist before current_path is called, because it throws for a missing path.
    // The 70-character folder name alone already exceeds 64.
    void SetUp() override
    {
        previous_ = fs::current_path();
        startDirectory = root_ / std::string(70, 's') / "lab";
        otherDirectory = root_ / "other";
        fs::create_directories(startDirectory);
        fs::create_directories(otherDirectory);
        fs::current_path(startDirectory);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed return from throwing out of TearDown.
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }

    // Filters the desktop's log by kind, so other recorded calls don't affect the message counts.
    std::vector<ScriptedDesktop::Call> Messages() const
    {
        return desktop.CallsOf(CallKind::MessageBox);
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    fs::path startDirectory;
    fs::path otherDirectory;

private:
    fs::path previous_;
    // Created with the fixture, so it is ready before SetUp, and destroyed after TearDown, when
    // the process has already left the directory.
    ScratchDirectory root_{CurrentDirectory::Keep};
};

// A record unlike the defaults: three methods, the second one selected.
ConfigRecord OperatorsConfig()
{
    // LastMethod is an index, not a count: 2 means that methods 0 to 2 exist, and CurrentMethod 1
    // selects the second.
    ConfigRecord config = DefaultConfig();
    config.LastMethod = 2;
    config.CurrentMethod = 1;
    config.MethodNames[1].SetText("Corrosion");
    config.MethodNames[2].SetText("Long run");
    config.Methods[1].NameText.SetText("sample A");
    config.Methods[1].TimeMaxText.SetText("2 min");
    config.SavedSettings.Electrodes = 3;
    config.SavedSettings.GraphSettings.Partitions = 4;
    // Distinct non-zero bytes, so a round trip that drops or reorders the reserved bytes shows up.
    config.SavedSettings.Reserved = {1, 2, 3, 4};
    return config;
}

TEST_F(ConfigWindowTest, WithoutAFileTheDefaultsAreUsedSilentlyAndWrittenWhole)
{
    RepaintCountingWindow window(modules.Modules(), desktop);
    EXPECT_TRUE(Messages().empty());
    // Comparing the encoded bytes covers the whole record at once, including fields that no test
    // names.
    EXPECT_EQ(EncodeConfig(window.Configuration().Config()), EncodeConfig(DefaultConfig()));
    EXPECT_EQ(window.Configuration().StartDirectory(), startDirectory.string());
    EXPECT_GT(window.Configuration().StartDirectory().size(), 64u);

    // Reset just before the command, so the count below belongs to the write alone.
    window.repaints = 0;
    window.Dispatch(kConfigWriteCommand);
    EXPECT_TRUE(Messages().empty());
    // With no file found at start, the new one gets the lower-case name.
    EXPECT_EQ(ReadBytes(startDirectory / "verdanix.ini"), EncodeConfig(DefaultConfig()));
    EXPECT_EQ(window.repaints, 1);
}

TEST_F(ConfigWindowTest, TheFileGivesTheHeaderOfTheSelectedMethodAndTheSettings)
{
    const ConfigRecord config = OperatorsConfig();
    // The upper-case name differs from the one used for a new file, so the window has to find the
    // file whatever its case and remember the name it found.
    WriteBytes(startDirectory / "VERDANIX.INI", EncodeConfig(config));

    MainWindow window(modules.Modules(), desktop);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(window.Configuration().ConfigFileName(), "VERDANIX.INI");
    EXPECT_EQ(window.Document().Header().NameText.Text(), "sample A");
    EXPECT_EQ(window.Configuration().Settings().Electrodes, 3);
    EXPECT_EQ(window.Configuration().Settings().GraphSettings.Partitions, 4);
    EXPECT_EQ(window.Document().TimeAxis().Max.Value(), 120.0L);  // parsed from "2 min"
    // Electrode items start at 401 for two electrodes, so three electrodes check item 402.
    EXPECT_TRUE(window.Menu().IsChecked(402));

    // Written back under the name found, not beside it in lower case.
    window.Dispatch(kConfigWriteCommand);
    // Nothing was edited, so writing must reproduce the bytes that were read, method texts and
    // reserved bytes included.
    EXPECT_EQ(ReadBytes(startDirectory / "VERDANIX.INI"), EncodeConfig(config));
    std::vector<std::string> entries;
    // Listing the directory catches a second file beside the first, which the byte comparison
    // alone would miss.
    for (const auto& entry : fs::directory_iterator(startDirectory))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"VERDANIX.INI"});
}

TEST_F(ConfigWindowTest, ConfigWriteGoesToTheStartDirectoryAndARestartReadsItBack)
{
    WriteBytes(startDirectory / "verdanix.ini", EncodeConfig(OperatorsConfig()));
    {
        MainWindow window(modules.Modules(), desktop);
        // The edit goes to the document's header, not to the configuration. The write has to copy
        // that header into the selected method, which is index 1 here.
        SetUpHeader(window.Document(), [](MeasurementHeader& header) {
            header.OperatorText.SetText("J. Miller");
            header.Damping = 75;
        });
        window.Configuration().Settings().ConverterInput = 5;
        // The file dialogs move the current directory.
        fs::current_path(otherDirectory);
        // The current directory is now elsewhere, so a write by bare file name would land in the
        // other directory. The window has to use the start directory it kept from its
        // construction.
        window.Dispatch(kConfigWriteCommand);

        const ConfigRecord& config = window.Configuration().Config();
        EXPECT_EQ(config.Methods[1].OperatorText.Text(), "J. Miller");
        EXPECT_EQ(config.SavedSettings.ConverterInput, 5);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(fs::exists(otherDirectory / "verdanix.ini"));

    // The next window takes its start directory from the current one as it is built, so the
    // process must be back here first.
    fs::current_path(startDirectory);
    MainWindow restarted(modules.Modules(), desktop);
    EXPECT_TRUE(Messages().empty());
    const ConfigRecord& config = restarted.Configuration().Config();
    EXPECT_EQ(config.LastMethod, 2);
    EXPECT_EQ(config.CurrentMethod, 1);
    EXPECT_EQ(config.MethodNames[2].Text(), "Long run");
    EXPECT_EQ(restarted.Document().Header().OperatorText.Text(), "J. Miller");
    EXPECT_EQ(restarted.Document().Header().NameText.Text(), "sample A");
    EXPECT_EQ(restarted.Document().Header().Damping, 75);
    EXPECT_EQ(restarted.Configuration().Settings().ConverterInput, 5);
    // The extra parentheses keep the macro from splitting its argument at the commas of the array
    // type and its values.
    EXPECT_EQ(restarted.Configuration().Settings().Reserved, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    // The other methods are as they were.
    EXPECT_EQ(config.Methods[0].OperatorText.Text(), "");
}

TEST_F(ConfigWindowTest, ADamagedFileIsNamedInAMessageAndLeftAlone)
{
    // One kind of bad file: damage creates it at the given path, and defaults tells whether the
    // whole record is replaced or only the bad values are corrected.
    struct DamageCase {
        std::string name;
        std::function<void(const fs::path&)> damage;
        std::string wantText;  // a part of the message
        bool defaults;
    };
    // The first two cases yield no usable record, one being too short and the other a directory in
    // place of the file. The third has full length and decodes, so only its indexes need
    // correcting.
    const std::vector<DamageCase> cases = {
        {"short", [](const fs::path& p) { WriteBytes(p, std::vector<std::uint8_t>(100, 7)); },
         "it holds only 100 of 7771 bytes.", true},
        {"unreadable", [](const fs::path& p) { fs::create_directory(p); },
         "it cannot be read: Is a directory.", true},
        {"indexes", [](const fs::path& p) {
             ConfigRecord config = OperatorsConfig();
             config.LastMethod = 14;
             config.CurrentMethod = 12;
             WriteBytes(p, EncodeConfig(config));
         },
         "the index of the last method is 14 (at most 9); 9 is used.", false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = startDirectory / "verdanix.ini";
        std::error_code ignored;
        // The case before may have left a file or a directory under this name; remove_all clears
        // either, and finding nothing is fine.
        fs::remove_all(file, ignored);
        c.damage(file);
        // A directory has no bytes to read, so that case keeps an empty list and skips the
        // comparison at the end.
        const auto before = fs::is_regular_file(file) ? ReadBytes(file) : std::vector<std::uint8_t>{};
        // The desktop is shared by all three windows of the loop, so earlier messages would
        // otherwise add to this count.
        desktop.calls.clear();

        MainWindow window(modules.Modules(), desktop);
        const auto messages = Messages();
        // One message per start, even in the third case, where two indexes are out of range.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].owner, &window);
        EXPECT_EQ(messages[0].caption, "Quorvane");
        EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
        const std::string text = messages[0].text.toStdString();
        EXPECT_NE(text.find("\"" + file.string() + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.wantText), std::string::npos) << text;

        const ConfigRecord& config = window.Configuration().Config();
        if (c.defaults) {
            EXPECT_NE(text.find("The default settings and methods are used."), std::string::npos) << text;
            EXPECT_EQ(EncodeConfig(config), EncodeConfig(DefaultConfig()));
        } else {
            EXPECT_NE(text.find("The corrected values are used."), std::string::npos) << text;
            EXPECT_EQ(config.LastMethod, 9);
            // Both indexes are limited to 9: 14 becomes 9 for the last method, and 12 becomes 9
            // for the selected one. The method name checked next shows that the rest of the record
            // is kept.
            EXPECT_EQ(config.CurrentMethod, 9);
            EXPECT_EQ(config.MethodNames[1].Text(), "Corrosion");
        }
        // Holds in both branches: whichever record is used, the document starts with the header of
        // its selected method.
        EXPECT_EQ(window.Document().Header().NameText.Text(),
                  config.Methods[config.CurrentMethod].NameText.Text());
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(ReadBytes(file), before);
        }
    }
}

TEST_F(ConfigWindowTest, AFailedWriteNamesTheFileAndTheReasonAndRepaints)
{
    // A directory under the file's name makes the read at start fail as well as the later write.
    fs::create_directory(startDirectory / "verdanix.ini");
    RepaintCountingWindow window(modules.Modules(), desktop);
    // Drops the message about the failed read, so only the one from the write is counted.
    desktop.calls.clear();
    window.repaints = 0;

    window.Dispatch(kConfigWriteCommand);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quorvane");
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages[0].text.toStdString(),
              "The configuration file \"" + (startDirectory / "verdanix.ini").string() +
                  "\" could not be written: Is a directory.\nThe file was left as it was.");
    EXPECT_TRUE(fs::is_directory(startDirectory / "verdanix.ini"));
    // A default-constructed iterator marks the end, so the distance is the number of entries. One
    // means that the failed write left no additional file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(startDirectory), fs::directory_iterator()), 1);
    // The graph is repainted once after a failed write too, just as after a successful one.
    EXPECT_EQ(window.repaints, 1);
}

}  // namespace
