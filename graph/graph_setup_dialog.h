#pragma once
// The GRAPH_SETUP dialog: the partition count (edit 101), the mark type of
// the partition lines (radio buttons 103 to 106 in group 102), the colours of
// line, marks and background (buttons 107 to 109 in group 110, each opening
// the desktop's colour chooser) and a preview of the look chosen. It works on
// a copy of the graph settings; only OK with a valid count keeps the changes.

#include "core/graph_settings.h"

#include <QColor>
#include <QDialog>
#include <QTimer>

#include <array>
#include <map>

class Desktop;
class GraphPreview;
class QLineEdit;
class QRadioButton;

class GraphSetupDialog : public QDialog {
    Q_OBJECT
public:
    GraphSetupDialog(QWidget* parent, Desktop& desktop, const GraphSettings& settings);

    // The settings after OK; while the dialog runs, its working copy.
    const GraphSettings& Settings() const { return settings_; }

    // The preview is first drawn once, half a second after set-up, when the
    // dialog is on the screen; after that only the dialog's own actions draw
    // it again.
    const QTimer& PreviewTimer() const { return previewTimer_; }
    const GraphPreview& Preview() const { return *preview_; }

private:
    void ChooseMarkType(int id);
    void ChooseColour(Colour GraphSettings::*colour);
    void TakeEntries();
    void DrawPreview();

    Desktop& desktop_;
    GraphSettings settings_;
    QLineEdit* partitionEdit_;
    std::map<int, QRadioButton*> markButtons_;
    GraphPreview* preview_;
    QTimer previewTimer_;
};

// Colour values the desktop's chooser works with, and back. A colour that
// comes back unchanged keeps its stored fourth byte; a changed one gets 0.
std::array<QColor, kCustomColorCount> ChooserColours(
    const std::array<Colour, kCustomColorCount>& colours);
void TakeChooserColours(const std::array<QColor, kCustomColorCount>& chosen,
                        std::array<Colour, kCustomColorCount>& colours);
Colour StoredColour(QColor chosen, Colour old);
