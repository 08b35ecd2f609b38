#include "print/font_conversion.h"

#include "core/rounding.h"
#include "platform/text_conversion.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint8_t kFixedPitch = 1;

QFont::StyleHint StyleHintFor(std::uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case 0x10: return QFont::Serif;       // FF_ROMAN
    case 0x20: return QFont::SansSerif;   // FF_SWISS
    case 0x30: return QFont::TypeWriter;  // FF_MODERN
    case 0x40: return QFont::Cursive;     // FF_SCRIPT
    case 0x50: return QFont::Decorative;  // FF_DECORATIVE
    default: return QFont::AnyStyle;
    }
}

int QtWeight(std::int16_t weight)
{
    // The stored scale (100 thin .. 900 black) is the toolkit's; 0 is "don't care".
    if (weight <= 0)
        return QFont::Normal;
    return std::min<int>(weight, 1000);
}

QString FaceText(const FontDescription& description)
{
    return StoredTextToQString(description.FaceName.Text());
}

// The largest pixel size of `font` whose cell (ascent + descent) is at most
// `cellHeight` pixels, and at least 1.
int PixelSizeForCellHeight(QFont font, int cellHeight)
{
    const auto cell = [&font](int pixelSize) {
        font.setPixelSize(pixelSize);
        return QFontMetrics(font).height();
    };
    // The cell grows in proportion to the size, so one measurement guesses
    // within a pixel or two; the steps settle the rounding of the metrics.
    constexpr int kMaxSteps = 16;
    const int measured = cell(cellHeight);
    int size = measured > 0
                   ? RoundToInt32(static_cast<long double>(cellHeight) * cellHeight / measured)
                   : cellHeight;
    size = std::max(1, size);
    for (int i = 0; i < kMaxSteps && size > 1 && cell(size) > cellHeight; ++i)
        --size;
    for (int i = 0; i < kMaxSteps && cell(size + 1) <= cellHeight; ++i)
        ++size;
    return size;
}

}  // namespace

int FontPixelHeight(const QFont& font, int dpiY)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return static_cast<int>(std::llrint(font.pointSizeF() * dpiY / 72.0));
    return 0;
}

QFont FontFromDescription(const FontDescription& description)
{
    QFont font;
    font.setFamily(FaceText(description));
    font.setStyleHint(StyleHintFor(description.PitchAndFamily));
    if (description.PitchAndFamily & kFixedPitch)
        font.setFixedPitch(true);
    font.setWeight(QFont::Weight(QtWeight(description.Weight)));
    font.setItalic(description.Italic != 0);
    font.setUnderline(description.Underline != 0);
    font.setStrikeOut(description.StrikeOut != 0);
    // A negative height is the character height (the size of the em), a
    // positive one the cell height, internal leading included; measured
    // once the style is set, as bold and italic faces have metrics of
    // their own.
    if (description.Height < 0)
        font.setPixelSize(-int(description.Height));
    else if (description.Height > 0)
        font.setPixelSize(PixelSizeForCellHeight(font, description.Height));
    return font;
}

FontDescription UpdatedFontDescription(const FontDescription& original, const QFont& chosen,
                                       int screenDpiY)
{
    const QFont offered = FontFromDescription(original);
    FontDescription result = original;

    // A face whose name the stored text cannot hold (no Windows-1252 name)
    // could not be found again from the description, so the stored face stays.
    const StoredTextEncoding face = QStringToStoredText(chosen.family());
    if (chosen.family() != offered.family() && face) {
        result.FaceName.SetText(face.Bytes);
        result.PitchAndFamily = 0;
    }
    const int height = FontPixelHeight(chosen, screenDpiY);
    if (height > 0 && height != FontPixelHeight(offered, screenDpiY))
        result.Height = static_cast<std::int16_t>(-std::min(height, 32767));
    if (chosen.weight() != offered.weight())
        result.Weight = static_cast<std::int16_t>(chosen.weight());
    if (chosen.italic() != offered.italic())
        result.Italic = chosen.italic() ? 1 : 0;
    if (chosen.underline() != offered.underline())
        result.Underline = chosen.underline() ? 1 : 0;
    if (chosen.strikeOut() != offered.strikeOut())
        result.StrikeOut = chosen.strikeOut() ? 1 : 0;
    return result;
}
