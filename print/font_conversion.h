#pragma once
// The stored font description and the toolkit's font. A description carries
// more than a QFont can express (escapement, character set, precisions), so
// a font chosen for a description only rewrites the fields whose meaning the
// operator changed; every other byte stays as it was.

#include "core/font_description.h"

#include <QFont>

#include <cstdint>

// The font a description asks for. Its height counts in pixels of the
// device it draws on: a negative height is the character height, used as
// the pixel size; a positive one is the cell height (ascent + descent), met
// by the largest pixel size whose cell is no taller. Height 0 leaves the
// toolkit's default size. Weight 0 is normal.
QFont FontFromDescription(const FontDescription& description);

// `original` after a font chooser opened with FontFromDescription(original)
// returned `chosen`. A changed size is stored as a negative character height
// in screen pixels (at `screenDpiY` when the chooser gave points), as the
// platform's chooser stores it. A changed face also clears the pitch and
// family byte, which described the old face.
FontDescription UpdatedFontDescription(const FontDescription& original, const QFont& chosen,
                                       int screenDpiY);

// The height in pixels of a font given in pixels, or in points at `dpiY`;
// 0 when it gives neither.
int FontPixelHeight(const QFont& font, int dpiY);
