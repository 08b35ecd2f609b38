#pragma once
// DESCRIPTION_0: the ten description lines of a measurement (date, time,
// name, operator and six note lines) in edits 101 to 110. It works on a copy
// of the lines; OK takes every edit as typed, at most 63 characters each
// (the edits take no more). A character that stored text cannot hold is
// refused with a message naming it, and the dialog stays open.

#include <QDialog>

#include <array>

#include "core/measurement_header.h"

class Desktop;
class QLineEdit;

class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    DescriptionDialog(QWidget* parent, Desktop& desktop, const DescriptionLines& lines);

    // The lines as the dialog opened, or as confirmed by OK.
    const DescriptionLines& Lines() const { return lines_; }

private:
    void TakeLines();

    Desktop& desktop_;
    DescriptionLines lines_;
    std::array<QLineEdit*, kDescriptionLineCount> edits_{};
};
