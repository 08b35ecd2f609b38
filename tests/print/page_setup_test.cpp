// The PAGE_SETUP dialog: its entries, the font and colour choosers, and the
// font description kept byte for byte where the operator changed nothing.

#include "print/font_conversion.h"
#include "print/page_setup_dialog.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <array>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// Compares fonts by their stored image, so a change in a field that no test names is noticed too.
// The array starts as zeros, so bytes that Write might leave alone are equal on both sides.
std::array<std::uint8_t, kFontDescriptionSize> Bytes(const FontDescription& font)
{
    std::array<std::uint8_t, kFontDescriptionSize> image{};
    font.Write(image);
    return image;
}

TEST(PageEntries, SizesBelowOneCentimetreAreIgnoredMarginsTakeAnyNumber)
{
    const PageSettings before = DefaultPageSettings();
    struct Case {
        // The order is width, height, left margin, top margin.
        std::array<std::string, 4> entries;
        long double width, height, left, top;
    };
    // Text that is not a number counts as 0. For a size that is below 1, so the old 16 or 24
    // stays; for a margin it is taken, so "abc" turns the left margin of 2 into 0. Exactly 1 is
    // accepted and 0.99 is not. "1e400" and "2,5" also give 0: the part before the comma is not
    // used.
    const Case cases[] = {
        {{"0.5", "abc", "abc", "-1"}, 16, 24, 0, -1},
        {{"1", "1e1", "0", "+.5"}, 1, 10, 0, 0.5L},
        {{"0.99", "-30", "3.25", ""}, 16, 24, 3.25L, 0},
        {{"15.75", "24 ", "1e400", "2,5"}, 15.75L, 24, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries[0] + " " + c.entries[1] + " " + c.entries[2] + " " + c.entries[3]);
        // Each case starts from the same defaults, so no result carries over to the next row.
        const PageSettings after = ApplyPageEntries(before, c.entries);
        EXPECT_EQ(after.FrameWidth, R6(c.width));
        EXPECT_EQ(after.FrameHeight, R6(c.height));
        EXPECT_EQ(after.MarginLeft, R6(c.left));
        EXPECT_EQ(after.MarginTop, R6(c.top));
        EXPECT_EQ(Bytes(after.PrintFont), Bytes(before.PrintFont));
    }
}

// Records the custom colours each chooser call opens with, and then changes
// them, as an operator defining custom colours would.
class ColourRecordingDesktop : public ScriptedDesktop {
public:
    std::optional<QColor> ChooseColor(QWidget* owner, QColor initial,
                                      std::array<QColor, 16>& customColours) override
    {
        // The copy must be taken before the fill, or the list would hold the green left behind
        // here instead of what the dialog offered.
        offeredCustom.push_back(customColours);
        customColours.fill(Qt::darkGreen);
        return ScriptedDesktop::ChooseColor(owner, initial, customColours);
    }
    std::vector<std::array<QColor, 16>> offeredCustom;
};

class PageSetup : public ::testing::Test {
protected:
    // The widgets carry their numeric id as object name. An id without such a widget makes
    // findChild return null, and the test would crash here.
    QString Entry(PageSetupDialog& dialog, int id)
    {
        return dialog.findChild<QLineEdit*>(QString::number(id))->text();
    }
    // click() runs the connected handlers before it returns, and the scripted desktop answers
    // without waiting, so results can be checked on the next line. Id "1" accepts the dialog and
    // "2" rejects it.
    void Click(PageSetupDialog& dialog, const char* id)
    {
        dialog.findChild<QPushButton*>(id)->click();
    }
    // Belongs to the fixture, so it outlives the dialogs that refer to it, and its recorded calls
    // add up over all dialogs of one test.
    ColourRecordingDesktop desktop;
};

TEST_F(PageSetup, ShowsTheSettingsWithOneDecimal)
{
    PageSetupDialog dialog(nullptr, desktop, DefaultPageSettings());
    EXPECT_EQ(dialog.objectName(), "PAGE_SETUP");
    EXPECT_EQ(dialog.windowTitle(), "Page setup");
    EXPECT_EQ(Entry(dialog, 101), "16.0");
    EXPECT_EQ(Entry(dialog, 102), "24.0");
    EXPECT_EQ(Entry(dialog, 103), "2.0");
    EXPECT_EQ(Entry(dialog, 104), "1.0");
    EXPECT_EQ(dialog.findChild<QPushButton*>("105")->text(), "&Select font");
    EXPECT_EQ(dialog.findChild<QPushButton*>("106")->text(), "&Line color");

    // 15.75 is kept as read and shown rounded the next time.
    dialog.findChild<QLineEdit*>("101")->setText("15.75");
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The setting comes from the typed text, not from a value rounded to one decimal, which would
    // be 15.8.
    EXPECT_EQ(dialog.Settings().FrameWidth, R6(15.75L));
    PageSetupDialog again(nullptr, desktop, dialog.Settings());
    EXPECT_EQ(Entry(again, 101), "15.8");
}

TEST_F(PageSetup, TheLineColourChooserStartsFromTheLineColourWithWhiteCustomColours)
{
    PageSettings settings = DefaultPageSettings();
    settings.PrintLineColor = Colour::Rgb(0, 0, 128);
    PageSetupDialog dialog(nullptr, desktop, settings);
    // The answers are used up in order: red for the first click, and the empty one as a cancel for
    // the second.
    desktop.colourAnswers = {QColor(255, 0, 0), std::nullopt};
    Click(dialog, "106");
    Click(dialog, "106");  // cancelled: the colour stays
    const auto calls = desktop.CallsOf(CallKind::ChooseColor);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, QColor(0, 0, 128).name());
    EXPECT_EQ(calls[0].owner, &dialog);
    // The second chooser opens with the pending red, although the dialog's settings still hold the
    // old colour until it is accepted.
    EXPECT_EQ(calls[1].text, QColor(255, 0, 0).name());
    // Whatever the first call left in them, the second opens all white.
    for (const auto& custom : desktop.offeredCustom)
        for (const QColor& c : custom)
            EXPECT_EQ(c, QColor(Qt::white));

    EXPECT_EQ(dialog.Settings().PrintLineColor, Colour::Rgb(0, 0, 128));  // until OK
    Click(dialog, "1");
    EXPECT_EQ(dialog.Settings().PrintLineColor, Colour::Rgb(255, 0, 0));
}

TEST_F(PageSetup, TheFontChooserSetsTheFontAndThenTheTextColour)
{
    PageSetupDialog dialog(nullptr, desktop, DefaultPageSettings());
    QFont chosen("Liberation Sans");
    chosen.setPixelSize(20);
    chosen.setItalic(true);
    desktop.fontAnswers = {chosen};
    // This answer is used by the colour chooser that the dialog opens by itself after a font was
    // chosen; the test clicks only the font button.
    desktop.colourAnswers = {QColor(0, 128, 0)};
    Click(dialog, "105");
    const auto fonts = desktop.CallsOf(CallKind::ChooseFont);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].text, "Times New Roman");
    EXPECT_EQ(fonts[0].owner, &dialog);
    ASSERT_EQ(desktop.CallsOf(CallKind::ChooseColor).size(), 1u);
    EXPECT_EQ(desktop.CallsOf(CallKind::ChooseColor)[0].text, QColor(Qt::black).name());
    Click(dialog, "1");
    const PageSettings& after = dialog.Settings();
    EXPECT_EQ(after.PrintFont.FaceName.Text(), "Liberation Sans");
    // A pixel size is stored as a negative height, which stands for the character height: 20
    // pixels become -20.
    EXPECT_EQ(after.PrintFont.Height, -20);
    EXPECT_EQ(after.PrintFont.Italic, 1);
    EXPECT_EQ(after.TextColor, Colour::Rgb(0, 128, 0));
    // The colour chosen after the font goes to the text only; the line colour has its own button.
    EXPECT_EQ(after.PrintLineColor, kBlack);
}

TEST_F(PageSetup, ACancelledFontChooserAsksForNoColourAndCancelDiscardsEverything)
{
    const PageSettings before = DefaultPageSettings();
    {
        PageSetupDialog dialog(nullptr, desktop, before);
        Click(dialog, "105");  // no font answer: cancelled
        EXPECT_TRUE(desktop.CallsOf(CallKind::ChooseColor).empty());
    }
    PageSetupDialog dialog(nullptr, desktop, before);
    QFont chosen("DejaVu Sans");
    chosen.setBold(true);
    desktop.fontAnswers = {chosen};
    // Red answers the colour chooser that follows the font, green the one for the line colour.
    // Font, both colours and the width are then all changed, so the checks after Cancel have
    // something to discard.
    desktop.colourAnswers = {QColor(255, 0, 0), QColor(0, 255, 0)};
    Click(dialog, "105");
    Click(dialog, "106");
    dialog.findChild<QLineEdit*>("101")->setText("20");
    Click(dialog, "2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const PageSettings& after = dialog.Settings();
    EXPECT_EQ(Bytes(after.PrintFont), Bytes(before.PrintFont));
    EXPECT_EQ(after.TextColor, before.TextColor);
    EXPECT_EQ(after.PrintLineColor, before.PrintLineColor);
    EXPECT_EQ(after.FrameWidth, before.FrameWidth);
}

TEST(FontConversion, TheDefaultPrintFontAsAToolkitFont)
{
    const QFont font = FontFromDescription(DefaultPrintFont());
    EXPECT_EQ(font.family(), "Times New Roman");
    // The cell height is ascent plus descent, so it is measured through the font metrics. The
    // pixel size covers the characters only and would be a different number.
    EXPECT_EQ(QFontMetrics(font).height(), 12);  // a positive height is the cell's
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());

    FontDescription styled = DefaultPrintFont();
    // Negative this time, so the value is the character height and becomes the pixel size
    // directly.
    styled.Height = -16;
    styled.Weight = 700;
    styled.Underline = 1;
    styled.StrikeOut = 1;
    styled.PitchAndFamily = 0x31;  // fixed pitch, modern
    const QFont bold = FontFromDescription(styled);
    EXPECT_EQ(bold.pixelSize(), 16);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.underline());
    EXPECT_TRUE(bold.strikeOut());
    EXPECT_TRUE(bold.fixedPitch());
    EXPECT_EQ(bold.styleHint(), QFont::TypeWriter);
}

TEST(FontConversion, AnUnchangedChoiceKeepsEveryByte)
{
    FontDescription original = DefaultPrintFont();
    // The toolkit font has no field for the stored character set or for the exact pitch and family
    // byte, so these values can survive only if they are taken over from the original.
    original.Escapement = 900;
    original.CharSet = 238;
    original.PitchAndFamily = 0x12;
    original.Height = -12;  // a character height: the pixel size offered
    // A chooser answering in points: 9 pt at 96 dpi are the 12 pixels offered.
    QFont chosen = FontFromDescription(original);
    // 9 x 96 / 72 = 12 pixels, the same as the stored -12, so a size given in points must not
    // count as a change.
    chosen.setPointSize(9);
    EXPECT_EQ(Bytes(UpdatedFontDescription(original, chosen, 96)), Bytes(original));
    EXPECT_EQ(Bytes(UpdatedFontDescription(original, FontFromDescription(original), 96)),
              Bytes(original));

    // Only the changed fields are rewritten.
    chosen.setPointSize(12);  // 16 pixels
    chosen.setUnderline(true);
    FontDescription expected = original;
    // 12 x 96 / 72 = 16 pixels, stored as -16.
    expected.Height = -16;
    expected.Underline = 1;
    EXPECT_EQ(Bytes(UpdatedFontDescription(original, chosen, 96)), Bytes(expected));

    // Another face: its name, and no pitch and family of the old face.
    QFont other = FontFromDescription(original);
    other.setFamily("DejaVu Sans Mono");
    expected = original;
    expected.FaceName.SetText("DejaVu Sans Mono");
    // Pitch and family described the old face, so they are reset together with the name. The other
    // fields stay as they were.
    expected.PitchAndFamily = 0;
    EXPECT_EQ(Bytes(UpdatedFontDescription(original, other, 96)), Bytes(expected));
}

TEST(FontConversion, WeightZeroMeansNormalAndLongFaceNamesAreCut)
{
    FontDescription original = DefaultPrintFont();
    QFont chosen = FontFromDescription(original);
    chosen.setWeight(QFont::Normal);
    // A stored weight of 0 already means normal, so choosing normal must keep the 0 and not write
    // 400.
    EXPECT_EQ(UpdatedFontDescription(original, chosen, 96).Weight, 0);
    chosen.setWeight(QFont::DemiBold);
    EXPECT_EQ(UpdatedFontDescription(original, chosen, 96).Weight, 600);

    QFont longName(QString(40, QLatin1Char('F')));
    longName.setPixelSize(12);
    // Of the 40 characters 31 remain, since the fixed name field also has to hold the terminating
    // zero.
    EXPECT_EQ(UpdatedFontDescription(original, longName, 96).FaceName.Text(), std::string(31, 'F'));
}

TEST(FontConversion, AChosenFaceNameIsStoredAsWindows1252OrTheStoredFaceStays)
{
    const FontDescription original = DefaultPrintFont();
    QFont accented = FontFromDescription(original);
    accented.setFamily(QStringLiteral("Schrift \u00D6 \u2013"));
    // Both special characters have a single byte in Windows-1252: U+00D6 becomes D6 and U+2013
    // becomes 96.
    EXPECT_EQ(UpdatedFontDescription(original, accented, 96).FaceName.Text(), "Schrift \xD6 \x96");

    QFont unstorable = FontFromDescription(original);
    unstorable.setFamily(QStringLiteral("\u5B8B\u4F53"));
    // Neither character exists in Windows-1252. The whole old description stays, pitch and family
    // included, instead of a name with replacement characters.
    EXPECT_EQ(Bytes(UpdatedFontDescription(original, unstorable, 96)), Bytes(original));
}

}  // namespace
