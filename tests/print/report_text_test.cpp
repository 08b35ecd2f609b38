// The text lines as the report draws them: stored texts decoded from
// Windows-1252 and the file name as shown, compared with the same line drawn
// straight from the expected text.

#include "print/font_conversion.h"
#include "print/report_painter.h"
#include "testsupport/axis_literals.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class ReportText : public ::testing::Test {
protected:
    ReportText()
    {
        inputs.Page = DefaultPageSettings();
        inputs.TimeAxis = Axis(0, 100);
        inputs.PotentialAxis = Axis(-1, 1);
        inputs.Document.Header = DefaultHeader();
        inputs.Document.Untitled = false;
    }

    static QImage Blank()
    {
        QImage image(2300, 3050, QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);  // 300 dpi
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        return image;
    }

    QImage Report()
    {
        QImage image = Blank();
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            frame = PaintReport(dc, inputs, SampleSeries(10), false);
        }
        return image;
    }

    // Line i of the text block drawn alone from `text`, in the report's font and colour.
    QImage Line(int i, const QString& text)
    {
        QImage image = Blank();
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            dc.SelectFont(ReportFont(inputs.Page.PrintFont, dc.LogPixelsY()));
            dc.SetTextColor(ReportColour(inputs.Page.TextColor));
            dc.IntersectClipRect(frame.Left, frame.Top, frame.Right, frame.Bottom);
            dc.TextOut(ReportTextLeft(frame), ReportLineTop(frame, i), text);
        }
        return image;
    }

    // The band of line i inside the frame's borders.
    QImage Band(const QImage& image, int i) const
    {
        const int top = ReportLineTop(frame, i);
        return image.copy(frame.Left + 1, top, frame.Width() - 2, ReportLineTop(frame, i + 1) - top);
    }

    ReportInputs inputs;
    FrameRect frame;
};

TEST_F(ReportText, TheFileNameAndStoredTextsAreDrawnAsTheirCharacters)
{
    inputs.Document.FileName = "Lösung.qrv";  // UTF-8, as the screen shows it
    inputs.Document.Header.NameText.SetText("L\xF6sung");
    inputs.Document.Header.NoteLines[0].SetText("\x84" "25 \xB0" "C \x96 5 \x80\x93");
    const QImage report = Report();

    struct Case {
        int line;
        QString text;
        QString misread;  // the same bytes read another way
    };
    const Case cases[] = {
        {0, "File:     Lösung.qrv", "File:     LÃ¶sung.qrv"},  // taken as Latin-1
        {3, "Name:     Lösung", "Name:     L\uFFFDsung"},  // taken as UTF-8
        {5, "„25 °C – 5 €“", QString::fromLatin1("\x84" "25 \xB0" "C \x96 5 \x80\x93")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Band(report, c.line), Band(Line(c.line, c.text), c.line));
        // The comparison tells the two readings apart.
        EXPECT_NE(Band(Line(c.line, c.misread), c.line), Band(Line(c.line, c.text), c.line));
    }
}

// The face name is stored text too.
TEST(ReportFontFace, TheStoredFaceNameIsDecodedFromWindows1252)
{
    FontDescription description = DefaultPageSettings().PrintFont;
    description.FaceName.SetText("Caf\xE9 \x96 Sans");
    EXPECT_EQ(FontFromDescription(description).family(), "Café – Sans");
}

}  // namespace
