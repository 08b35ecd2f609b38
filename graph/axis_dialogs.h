#pragma once
// The TIME_AXIS and POTENTIAL_AXIS dialogs: the minimum (edit 101) and the
// maximum (edit 102) of one axis as texts with units. Each works on a copy of
// the texts and their parsed range; OK takes the pair only when it parses,
// otherwise a message box of the dialog's own says why and the dialog stays
// open with the texts as typed.

#include "units/axis_range.h"

#include <QDialog>

class Desktop;
class QLineEdit;

class AxisRangeDialog : public QDialog {
    Q_OBJECT
public:
    // The texts and range after OK; the copies handed in otherwise.
    const AxisTexts& Texts() const { return texts_; }
    const AxisRange& Range() const { return range_; }

protected:
    using Parse = bool (*)(const AxisTexts&, AxisRange&);

    struct Look {
        const char* resource;
        const char* caption;
        const char* quantity;  // the label above the edits
        const char* units;     // the units the label lists
        const char* invalid;   // the message for a pair that does not parse
        Parse parse;
    };

    AxisRangeDialog(QWidget* parent, Desktop& desktop, const AxisTexts& texts,
                    const AxisRange& range, const Look& look);

private:
    void TakeEntries();

    Desktop& desktop_;
    Look look_;
    AxisTexts texts_;
    AxisRange range_;
    QLineEdit* minEdit_;
    QLineEdit* maxEdit_;
};

// Every unit of the time table is accepted, not only those on the label.
class TimeAxisDialog : public AxisRangeDialog {
    Q_OBJECT
public:
    TimeAxisDialog(QWidget* parent, Desktop& desktop, const AxisTexts& texts,
                   const AxisRange& range);
};

// "kV" is accepted too.
class PotentialAxisDialog : public AxisRangeDialog {
    Q_OBJECT
public:
    PotentialAxisDialog(QWidget* parent, Desktop& desktop, const AxisTexts& texts,
                        const AxisRange& range);
};
