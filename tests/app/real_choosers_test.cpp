// The font and colour choosers of Qt, real, behind Page setup and Graph
// setup: what OK in them leaves in the settings and on the screen.

#include "app/command_ids.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "modal_script.h"
#include "platform/qt_desktop.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace {

// Works Qt's own font and colour choosers from within Page setup and Graph setup and checks what
// reaches the settings and the drawn graph. Dispatch does not return while a dialog is open, so
// the steps for each dialog are queued in a ModalScript beforehand, and Finished shows afterwards
// that they all ran. Fonts are compared as their written bytes, which covers every stored field at
// once.
std::array<std::uint8_t, kFontDescriptionSize> Image(const FontDescription& font)
{
    std::array<std::uint8_t, kFontDescriptionSize> image{};
    font.Write(image);
    return image;
}

void Click(QDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

class RealChoosers : public ::testing::Test {
protected:
    // The members, window included, are complete before this body runs, although they are declared
    // further down. EXPECT is used because gtest's ASSERT macros cannot return from a constructor.
    RealChoosers()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Page setup, Select font: `inFont` operates the font chooser, `inColour`
    // the colour chooser that follows it; then OK in the page setup.
    template <typename FontAct, typename ColourAct>
    void SelectFontInPageSetup(FontAct inFont, ColourAct inColour)
    {
        ModalScript script;
        script.ThenNamed("PAGE_SETUP", [](QDialog& dialog) { Click(dialog, "105"); });
        script.Then<QFontDialog>(inFont);
        script.Then<QColorDialog>(inColour);
        // Page setup is scripted twice: it stays open beneath the two choosers and is the active
        // dialog again when they close.
        script.ThenNamed("PAGE_SETUP", [](QDialog& dialog) { Click(dialog, "1"); });
        window.Dispatch(CM_PAGE_SETUP);
        EXPECT_TRUE(script.Finished());
    }

    // Gives a reference to the live settings, so tests can set values through it before a dialog
    // and read the outcome after.
    PageSettings& Page() { return window.Configuration().Settings().PageSettings; }

    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    // Must follow the modules and the desktop, which its constructor takes.
    MainWindow window{modules.Modules(), desktop};
};

// Faces this system lacks open as a substitute in the chooser; OK without a
// change must not store the substitute, nor its style or size in points.
TEST_F(RealChoosers, FontChooserOkWithoutAChangeKeepsTheWholeFontDescription)
{
    struct Case {
        const char* face;
        std::uint8_t pitchAndFamily;
        std::int16_t height;
    };
    // The heights cover both signs, 12 and -13, so a conversion to points and back that loses the
    // sign or rounds would be noticed.
    for (const Case& c : {Case{"Times New Roman", 0, 12}, Case{"Quorvane No Such Face", 0x12, -13},
                          Case{"DejaVu Serif", 0x12, 12}}) {
        SCOPED_TRACE(c.face);
        FontDescription font = DefaultPrintFont();
        font.FaceName.SetText(c.face);
        font.PitchAndFamily = c.pitchAndFamily;
        font.Height = c.height;
        Page().PrintFont = font;
        SelectFontInPageSetup([](QFontDialog& dialog) { dialog.accept(); },
                              [](QColorDialog& dialog) { dialog.accept(); });
        // Compares the whole description, so a change in any written field fails, not just in the
        // face name.
        EXPECT_EQ(Image(Page().PrintFont), Image(font));
        EXPECT_EQ(Page().TextColor, kBlack);
    }
}

TEST_F(RealChoosers, AFontAndColourChosenInTheChoosersAreStored)
{
    // A copy, since Page() refers to the settings that the dialog is about to change.
    const FontDescription before = Page().PrintFont;
    QString family;
    SelectFontInPageSetup(
        [&family](QFontDialog& dialog) {
            // Takes the first family that has an Italic style and differs from the one shown; once
            // one is found, the emptiness test passes over the rest.
            for (const QString& candidate : QFontDatabase::families())
                if (family.isEmpty() && candidate != dialog.currentFont().family() &&
                    QFontDatabase::styles(candidate).contains(QStringLiteral("Italic")))
                    family = candidate;
            QFont other(family);
            other.setPointSize(20);
            other.setItalic(true);
            dialog.setCurrentFont(other);
            dialog.accept();
        },
        [](QColorDialog& dialog) {
            dialog.setCurrentColor(QColor(0, 0, 160));
            dialog.accept();
        });
    // Without such a family the choice above was meaningless, so the test stops here.
    ASSERT_FALSE(family.isEmpty());
    const FontDescription& after = Page().PrintFont;
    EXPECT_EQ(after.FaceName.Text(), family.toStdString());
    // A newly chosen face resets this to 0, whereas OK without a change keeps values such as 0x12.
    EXPECT_EQ(after.PitchAndFamily, 0);
    EXPECT_NE(after.Height, before.Height);
    EXPECT_EQ(after.Italic, 1);
    // What a toolkit font does not express stays as it was.
    EXPECT_EQ(after.Escapement, before.Escapement);
    EXPECT_EQ(after.CharSet, before.CharSet);
    EXPECT_EQ(after.OutPrecision, before.OutPrecision);
    EXPECT_EQ(after.ClipPrecision, before.ClipPrecision);
    EXPECT_EQ(after.Quality, before.Quality);
    EXPECT_EQ(Page().TextColor, Colour::Rgb(0, 0, 160));
}

TEST_F(RealChoosers, PageSetupLineColourTakesTheColourPicked)
{
    ModalScript script;
    script.ThenNamed("PAGE_SETUP", [](QDialog& dialog) { Click(dialog, "106"); })
        .Then<QColorDialog>([](QColorDialog& dialog) {
            // The chooser has to open on the line colour currently set.
            EXPECT_EQ(dialog.currentColor(), QColor(Qt::black));
            dialog.setCurrentColor(QColor(0, 128, 64));
            dialog.accept();
        })
        .ThenNamed("PAGE_SETUP", [](QDialog& dialog) { Click(dialog, "1"); });
    window.Dispatch(CM_PAGE_SETUP);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Page().PrintLineColor, Colour::Rgb(0, 128, 64));
    // Text and line colours are separate settings; picking one leaves the other alone.
    EXPECT_EQ(Page().TextColor, kBlack);
}

// Graph setup, Line: the colour picked is stored and the curve is drawn in it.
TEST_F(RealChoosers, GraphSetupLineColourIsStoredAndDrawsTheCurve)
{
    std::vector<SamplePoint> samples;
    // 101 points on a straight rise from (0, -0.5) to (100, 0.5).
    for (int i = 0; i <= 100; ++i)
        samples.push_back({R6(i), R6((i - 50) / 100.0L)});
    SetUpLoaded(window.Document(), samples);
    const QRgb picked = qRgb(200, 0, 100);
    // Fetches the surface anew on each call, so it counts what is drawn at that moment; only exact
    // matches add 1.
    auto pickedPixels = [&] {
        const QImage& surface = window.Client().Surface();
        int count = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                count += surface.pixel(x, y) == picked;
        return count;
    };
    // Draws the loaded curve first; a count of 0 then shows that nothing else on the graph uses
    // the picked colour.
    window.RepaintGraph();
    ASSERT_EQ(pickedPixels(), 0);

    ModalScript script;
    script.ThenNamed("GRAPH_SETUP", [](QDialog& dialog) { Click(dialog, "107"); })
        .Then<QColorDialog>([picked](QColorDialog& dialog) {
            dialog.setCurrentColor(QColor(picked));
            dialog.accept();
        })
        .ThenNamed("GRAPH_SETUP", [](QDialog& dialog) { Click(dialog, "1"); });
    window.Dispatch(CM_GRAPH_SETUP);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(window.Configuration().Settings().GraphSettings.LineColor, Colour::Rgb(200, 0, 100));
    // The test requests no repaint after the dialog, so the new pixels must come from Graph setup
    // itself.
    EXPECT_GT(pickedPixels(), 100);
}

}  // namespace
