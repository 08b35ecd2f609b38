// The configuration without a window: the methods' insert, delete and select
// rules, and reading and writing the file.

#include "files/configuration.h"

#include "files/config_file.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

MeasurementHeader Named(const std::string& name)
{
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText(name);
    return header;
}

// The method names from index 0 up, and the selected index.
std::pair<std::vector<std::string>, int> Methods(const Configuration& configuration)
{
    std::vector<std::string> names;
    for (int i = 0; i <= configuration.LastMethod(); ++i)
        names.push_back(configuration.Config().MethodNames[i].Text() + "/" +
                        configuration.Config().Methods[i].NameText.Text());
    return {names, configuration.CurrentMethod()};
}

using Names = std::vector<std::string>;

TEST(ConfigurationTest, InsertPutsTheHeaderFirstAndSelectsIt)
{
    Configuration configuration;
    EXPECT_FALSE(configuration.CanDeleteMethod());
    configuration.InsertMethod(Named("a"), MethodName("A"));
    configuration.InsertMethod(Named("b"), MethodName("B"));
    EXPECT_EQ(Methods(configuration), std::make_pair(Names{"B/b", "A/a", "Standard/"}, 0));

    // Up to ten methods.
    for (int i = 3; i < 10; ++i) {
        ASSERT_TRUE(configuration.CanInsertMethod());
        configuration.InsertMethod(Named("n"), MethodName("N"));
    }
    EXPECT_EQ(configuration.LastMethod(), 9);
    EXPECT_FALSE(configuration.CanInsertMethod());
}

TEST(ConfigurationTest, DeleteFindsTheMethodByItsShownNumberAndKeepsTheSelectedIndex)
{
    struct Case {
        int selected;
        std::int32_t number;  // as typed
        std::optional<int> index;
        Names left;
        int selectedAfter;
    };
    // Methods C (0), B (1), A (2), Standard (3). The items show the numbers
    // from the top: Standard 0, A 1, B 2, C 3.
    const Case cases[] = {
        // The top item, while a later one is selected: the selection stays.
        {1, 0, 3, {"C/c", "B/b", "A/a"}, 1},
        // The selected top item itself: the selection moves one item up.
        {3, 0, 3, {"C/c", "B/b", "A/a"}, 2},
        // The bottom item while the top one is selected: it stays selected.
        {3, 3, 0, {"B/b", "A/a", "Standard/"}, 2},
        // No item shows these.
        {0, 4, std::nullopt, {"C/c", "B/b", "A/a", "Standard/"}, 0},
        {0, -1, std::nullopt, {"C/c", "B/b", "A/a", "Standard/"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Configuration configuration;
        configuration.InsertMethod(Named("a"), MethodName("A"));
        configuration.InsertMethod(Named("b"), MethodName("B"));
        configuration.InsertMethod(Named("c"), MethodName("C"));
        ASSERT_TRUE(configuration.SelectMethod(c.selected));
        const std::optional<int> index = configuration.MethodShowing(c.number);
        EXPECT_EQ(index, c.index);
        if (index)
            configuration.DeleteMethod(*index);
        EXPECT_EQ(Methods(configuration), std::make_pair(c.left, c.selectedAfter));
    }
}

TEST(ConfigurationTest, SelectAndUpdateWorkOnTheSelectedIndexOnly)
{
    Configuration configuration;
    configuration.InsertMethod(Named("a"), MethodName("A"));
    EXPECT_FALSE(configuration.SelectMethod(2));
    EXPECT_FALSE(configuration.SelectMethod(-1));
    EXPECT_EQ(configuration.CurrentMethod(), 0);
    ASSERT_TRUE(configuration.SelectMethod(1));
    configuration.UpdateSelectedMethod(Named("edited"));
    EXPECT_EQ(Methods(configuration), std::make_pair(Names{"A/a", "Standard/edited"}, 1));
    EXPECT_EQ(configuration.SelectedMethod().NameText.Text(), "edited");
}

TEST(ConfigurationTest, WriteStoresTheHeaderAndTheSettingsInTheStartDirectory)
{
    const ScratchDirectory start(CurrentDirectory::Keep);
    Configuration configuration;
    EXPECT_EQ(configuration.Read(start.Path()), "");
    EXPECT_EQ(configuration.ConfigFileName(), "verdanix.ini");
    configuration.SetStartDirectory(start.Path().string());
    configuration.Settings().ConverterInput = 5;
    ASSERT_TRUE(configuration.Write(Named("written")));
    EXPECT_EQ(configuration.Config().SavedSettings.ConverterInput, 5);

    Configuration restarted;
    EXPECT_EQ(restarted.Read(start.Path()), "");
    EXPECT_EQ(restarted.SelectedMethod().NameText.Text(), "written");
    EXPECT_EQ(restarted.Settings().ConverterInput, 5);
    EXPECT_EQ(EncodeConfig(restarted.Config()), EncodeConfig(configuration.Config()));
}

}  // namespace
