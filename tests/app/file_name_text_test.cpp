// File names come from the file system and are shown alike in the caption
// and on the printed report; the directory the file dialogs remember is
// stored text and is kept only when its field can hold it.

#include "app/command_ids.h"
#include "files/data_file.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "app/report_inputs.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "files/configuration.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class FileNameText : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};

    // The path a file dialog hands back for `name` in the directory `folder`.
    QString Chosen(const QString& folder, const QString& name) const
    {
        return QDir(QFile::decodeName(scratch.Path().c_str())).filePath(folder + "/" + name);
    }

    QString ReportFileLine() { return QString::fromStdString(BuildReportLine(0, CurrentReport(window).Document)); }
};

TEST_F(FileNameText, AnOpenedFileIsNamedAlikeInTheCaptionAndTheReport)
{
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("L\xF6sung");
    SampleSeries series;
    series.Append({*Real6::FromValue(1), *Real6::FromValue(0.5L)});
    const QString path = Chosen(".", "Lösung.qrv");
    const std::vector<std::uint8_t> bytes = EncodeDataFile(series, header);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    file.close();

    desktop.fileAnswers.push_back(FileDialogChoice{path, 1});
    window.Dispatch(CM_OPEN);

    EXPECT_EQ(window.windowTitle(), "Quorvane - [Lösung.qrv]");
    EXPECT_EQ(ReportFileLine(), "File:     Lösung.qrv");
    EXPECT_EQ(QString::fromStdString(BuildReportLine(3, CurrentReport(window).Document)), "Name:     Lösung");
}

TEST_F(FileNameText, ASavedNameOutsideTheStoredSetIsShownAsTypedAndTheDirectoryKeptOnlyIfItFits)
{
    struct Case {
        QString folder;
        QString name;
        std::string stored;  // the remembered directory's name in its stored form; empty: not kept
    };
    const Case cases[] = {
        {"Lösung", "Dvořák.qrv", "/L\xF6sung"},
        {"měření", "Lösung.qrv", ""},  // no room for "ě" in stored text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(Chosen(c.folder, "")));
        window.Document().AppendSample({*Real6::FromValue(1), *Real6::FromValue(0.5L)});
        desktop.fileAnswers.push_back(FileDialogChoice{Chosen(c.folder, c.name), 1});
        window.Dispatch(CM_SAVE_AS);

        EXPECT_TRUE(QFile::exists(Chosen(c.folder, c.name)));
        EXPECT_EQ(window.windowTitle(), "Quorvane - [" + c.name + "]");
        EXPECT_EQ(ReportFileLine(), "File:     " + c.name);
        const std::string remembered = window.Configuration().Settings().CurrentDirectory.Text();
        if (c.stored.empty())
            EXPECT_EQ(remembered, "");
        else
            EXPECT_EQ(remembered, scratch.Path().string() + c.stored);
        fs::current_path(scratch.Path());
    }
}

}  // namespace
