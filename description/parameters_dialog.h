#pragma once
// PARAMETERS ("Measuring parameters"): the axis texts, damping and period in
// edits 101 to 106 and, read-only, the converter range and input in static
// texts 107 and 108. It only carries the entries: OK takes the edits' texts
// (at most 20 characters each) without checking them; the caller applies
// them once the dialog has closed. Only a character that stored text cannot
// hold is refused at once, with a message naming it, and the dialog stays
// open.

#include <QDialog>

#include <array>

#include "description/measuring_parameters.h"

class Desktop;
class QLineEdit;

class ParametersDialog : public QDialog {
    Q_OBJECT
public:
    ParametersDialog(QWidget* parent, Desktop& desktop, const ParametersBuffer& buffer);

    // The entries as the dialog opened, or as confirmed by OK.
    const ParametersBuffer& Buffer() const { return buffer_; }

private:
    void TakeEntries();

    static constexpr std::size_t kEditCount = 6;

    Desktop& desktop_;
    ParametersBuffer buffer_;
    std::array<QLineEdit*, kEditCount> edits_{};
};
