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
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// What the dialog's controls mean: the "Mark type" radio buttons as pen
// styles of the partition lines, and the partition count entry.

// The radio buttons of "Mark type", in the order of their ids.
inline constexpr int kMarkNoneButton = 103;    // "none": null pen
inline constexpr int kMarkDotsButton = 104;    // "dots": dotted
inline constexpr int kMarkDashButton = 105;    // "dash line": dashed
inline constexpr int kMarkSolidButton = 106;   // "solid line": solid

// The mark style a radio button stands for; nothing for another id.
std::optional<std::int16_t> MarkStyleForButton(int id);
// The radio button of a mark style; nothing for a style without one (only a
// damaged configuration file holds such a style).
std::optional<int> ButtonForMarkStyle(std::int16_t markStyle);

// The partition count typed: a whole number from 2 to 255, nothing else.
std::optional<std::int16_t> AcceptPartitionEntry(std::string_view text);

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
