#pragma once
// PAGE_SETUP: the size of the printed frame and its margins in centimetres,
// the font and colour of the printed texts and the colour of the curve. It
// works on a copy of the page settings; OK never refuses, Cancel discards
// every change, the chosen font and colours included.

#include "core/page_settings.h"

#include <QDialog>

#include <array>
#include <string>

class Desktop;
class QLineEdit;

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    PageSetupDialog(QWidget* parent, Desktop& desktop, const PageSettings& settings);

    // The edited settings; what the dialog was opened with until OK.
    const PageSettings& Settings() const { return settings_; }

private:
    void SelectFont();
    void SelectLineColour();
    void TakeEntries();

    Desktop& desktop_;
    PageSettings settings_;  // what OK hands back
    PageSettings working_;   // the copy the buttons edit
    std::array<QLineEdit*, 4> edits_{};
};

// The four entries (width, height, left, top) read into `settings`: a text
// that is not a number reads as 0; a width or height below 1 keeps the old
// value; the margins take whatever was read.
PageSettings ApplyPageEntries(const PageSettings& settings, const std::array<std::string, 4>& entries);

// The sixteen custom colours the colour chooser opens with: all white.
std::array<QColor, 16> FreshCustomColours();
