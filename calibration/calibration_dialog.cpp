/*
 * Calibrates the zero and gain of one potential range at a time, from a measurement at zero or at
 * a known reference potential. Typed values and results go into work_, a copy of the caller's
 * calibration, and only Ok copies it back, so leaving the dialog any other way changes nothing for
 * the caller. TakeEdits moves the edit texts into work_ and ShowEntries moves them back, both for
 * selectedRange_; the edits must therefore be taken before the range changes. A choice of range or
 * mode sets the modules' outputs, and Execute measures, computes and stores the new pair.
 */
#include "calibration/calibration_dialog.h"

#include "devices/instrument_link.h"
#include "calibration/calibration_file.h"
#include "platform/desktop.h"
#include "platform/dialog_controls.h"
#include "calibration/potential_calibration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

namespace {

const QString kHeading = QStringLiteral("Potential calibration");
const QString kProcessing = QStringLiteral("Processing ...");
const QString kMessageCaption = QStringLiteral("Potential calibration");

// Long enough for any zero or gain shown with 6 decimals.
constexpr int kShownValueLength = 47;

// The result is dereferenced without a test, so v must be a value that Real6 can hold; the callers
// pass small constants.
Real6 Stored(long double v)
{
    return *Real6::FromValue(v);
}

QString FromLibrary(const std::string& text)
{
    // Latin-1 has one byte per character, so cutting the text by bytes cannot split a character.
    return QString::fromLatin1(text.substr(0, kRangeNameLength));
}

QLabel* MakeLabel(QDialog& dialog, const QString& text, int id = 0)
{
    auto* label = new QLabel(text, &dialog);
    if (id != 0)
        label->setObjectName(QString::number(id));
    return label;
}

QPushButton* MakeButton(QDialog& dialog, const QString& text, int id)
{
    auto* button = new QPushButton(text, &dialog);
    button->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
    // then take Enter away from Execute.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CalibrationDialog::CalibrationDialog(QWidget* parent, Desktop& desktop, const ModuleSet& modules,
                                     CalibrationRecord& calibration, std::filesystem::path file)
    : QDialog(parent),
      desktop_(desktop),
      modules_(modules),
      calibration_(calibration),
      file_(std::move(file)),
      work_(calibration)
{
    setObjectName(QStringLiteral("CALIBR_POTENTIAL"));
    BuildControls();

    ViroModule& viro = *modules_.viro;
    zeroMode_ = true;
    zeroButton_->setChecked(true);
    potentialEdit_->setText(QStringLiteral("0"));
    selectedRange_ = viro.ViroFirstRange();
    setWindowTitle(QStringLiteral("Galvanostat"));
    resistor_->setText(QStringLiteral("Reference resistor: 10k"));

    const std::uint8_t first = viro.ViroFirstRange();
    const std::uint8_t last = viro.ViroLastRange();
    // Entry j stands for range first + j.
    if (first <= last) {
        // The counter is wider than a range number on purpose: with last at 255, an 8-bit counter
        // would wrap to 0 and the loop would not end.
        for (unsigned r = first; r <= last; ++r)
            rangeList_->addItem(
                FromLibrary(viro.ViroRangeName(viro.ViroCurrentInput(), std::uint8_t(r))));
    }
    // Entry 0 is the first range, which is what selectedRange_ was set to above; the two must
    // agree before ShowEntries.
    rangeList_->setCurrentIndex(0);

    // SetModeOutputs is not called on opening. SetUpModules sets a zero output, matching the zero
    // mode chosen above, and Execute selects the range itself before it measures.
    SetUpModules();
    ShowEntries();
    ShowOperatorStep();

    // Connected only now: filling the list is no choice of the operator.
    connect(rangeList_, &QComboBox::activated, this, &CalibrationDialog::RangeListNotified);
    // The clicked signal comes from the operator's click and not from setChecked, so the
    // setChecked in ModeChosen does not call it again.
    connect(zeroButton_, &QRadioButton::clicked, this, [this] { ModeChosen(true); });
    connect(rangeButton_, &QRadioButton::clicked, this, [this] { ModeChosen(false); });
}

void CalibrationDialog::BuildControls()
{
    heading_ = MakeLabel(*this, kHeading, 106);
    heading_->setAlignment(Qt::AlignCenter);

    zeroEdit_ = MakeEntryEdit(*this, 107, kShownValueLength);
    gainEdit_ = MakeEntryEdit(*this, 108, kShownValueLength);
    potentialEdit_ = MakeEntryEdit(*this, 103, int(kRealPotentialLength));

    // Both radio buttons have this frame as parent, which makes them exclusive: checking one
    // clears the other.
    auto* modeFrame = new QGroupBox(this);
    zeroButton_ = new QRadioButton(QStringLiteral("Zero"), modeFrame);
    zeroButton_->setObjectName(QStringLiteral("101"));
    rangeButton_ = new QRadioButton(QStringLiteral("Range"), modeFrame);
    rangeButton_->setObjectName(QStringLiteral("102"));
    auto* modes = new QHBoxLayout(modeFrame);
    modes->addWidget(zeroButton_);
    modes->addWidget(rangeButton_);

    resistor_ = MakeLabel(*this, QString(), 105);
    rangeList_ = new QComboBox(this);
    rangeList_->setObjectName(QStringLiteral("104"));
    rangeList_->setEditable(false);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(*this, QStringLiteral("Zero")), 0, 0);
    grid->addWidget(zeroEdit_, 0, 1, 1, 2);
    grid->addWidget(MakeLabel(*this, QStringLiteral("Cal")), 1, 0);
    grid->addWidget(gainEdit_, 1, 1, 1, 2);
    grid->addWidget(modeFrame, 2, 0, 1, 3);
    grid->addWidget(MakeLabel(*this, QStringLiteral("Real potential")), 3, 0);
    grid->addWidget(potentialEdit_, 3, 1);
    grid->addWidget(MakeLabel(*this, QStringLiteral("[mV]")), 3, 2);
    grid->addWidget(resistor_, 4, 0, 1, 3);
    grid->addWidget(MakeLabel(*this, QStringLiteral("Potential range")), 5, 0);
    grid->addWidget(rangeList_, 5, 1, 1, 2);

    QPushButton* execute = MakeButton(*this, QStringLiteral("&Execute"), 110);
    QPushButton* help = MakeButton(*this, QStringLiteral("&Help"), 111);
    auto* actions = new QHBoxLayout;
    actions->addWidget(execute);
    actions->addWidget(help);
    actions->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(grid);
    // The step text is made only for a real instrument, whose input the operator has to wire by
    // hand. ShowOperatorStep does nothing when the label is absent.
    if (modules_.instrument) {
        operatorStep_ = MakeLabel(*this, QString(), 112);
        operatorStep_->setWordWrap(true);
        layout->addWidget(operatorStep_);
    }
    layout->addLayout(actions);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    // Enter runs the measurement, not OK.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    execute->setDefault(true);

    connect(execute, &QPushButton::clicked, this, &CalibrationDialog::Execute);
    connect(help, &QPushButton::clicked, this, &CalibrationDialog::Help);
    connect(ok, &QPushButton::clicked, this, &CalibrationDialog::Ok);
}

// Brings the modules to a known state for the opening mode. The zero step follows the range step,
// and one apply step closes both; SetModeOutputs later sends just the step of the chosen mode
// before applying.
void CalibrationDialog::SetUpModules()
{
    MeruModule& meru = *modules_.meru;
    KlosModule& klos = *modules_.klos;
    meru.MeruSetRange(Stored(2.0L));
    meru.MeruSetOutput(Stored(0.0L));
    klos.KlosSetScale(Stored(1.0E-4L));
    klos.KlosReset();
    klos.KlosSetMode(2);
    klos.KlosCalRangeStep();
    klos.KlosCalZeroStep();
    klos.KlosCalApplyStep();
    modules_.viro->ViroPrepare();
}

void CalibrationDialog::RangeListNotified()
{
    // The edits still belong to the range chosen before.
    TakeEdits();
    // The index counts from the module's first range: if that is 2, entry 3 is range 5. With no
    // entry chosen the index is -1 and the old range stays.
    const int index = rangeList_->currentIndex();
    if (index >= 0)
        selectedRange_ = std::uint8_t(modules_.viro->ViroFirstRange() + index);
    ShowEntries();
    SetModeOutputs();
}

// The typed zero and gain stay in their edits, as the range is the same. The typed potential does
// not: SetModeOutputs replaces it with the new mode's proposal.
void CalibrationDialog::ModeChosen(bool zeroMode)
{
    (zeroMode ? zeroButton_ : rangeButton_)->setChecked(true);
    zeroMode_ = zeroMode;
    SetModeOutputs();
}

void CalibrationDialog::ShowOperatorStep()
{
    if (!operatorStep_)
        return;
    operatorStep_->setText(zeroMode_ ? QStringLiteral("Short the instrument's input, then press Execute.")
                                     : QStringLiteral("Connect a reference of about %1 mV to the input, "
                                                      "type its potential in Real potential, then "
                                                      "press Execute.")
                                           .arg(potentialEdit_->text()));
}

void CalibrationDialog::SetModeOutputs()
{
    ViroModule& viro = *modules_.viro;
    MeruModule& meru = *modules_.meru;
    KlosModule& klos = *modules_.klos;
    CalibrationOutput output;
    if (zeroMode_) {
        output = ZeroModeOutput();
        klos.KlosCalZeroStep();
    } else {
        // The proposal depends on the full scale of the selected range, which is why a change of
        // range has to come through here as well as a change of mode.
        output = RangeModeOutput(viro.ViroRangeFullScale(viro.ViroCurrentInput(), selectedRange_));
        klos.KlosCalRangeStep();
    }
    klos.KlosCalApplyStep();
    potentialEdit_->setText(QString::fromStdString(output.ProposedPotential));
    // Must follow the setText above, because the step text quotes the potential from that edit.
    ShowOperatorStep();
    meru.MeruSetRange(Stored(2.0L));
    // Read back after MeruSetRange, so that the output value is worked out for the range now in
    // force.
    const std::uint8_t outputRange = meru.MeruCurrentRange();
    meru.MeruSetOutput(OutputValueFor(output.Target, work_, outputRange));
    viro.ViroSelect(viro.ViroCurrentInput(), selectedRange_);
}

void CalibrationDialog::TakeEdits()
{
    TakeCalibrationEntries(work_, selectedRange_, zeroEdit_->text().toStdString(),
                           gainEdit_->text().toStdString());
}

// Overwrites whatever is typed in both edits, so call TakeEdits first wherever that text still
// counts.
void CalibrationDialog::ShowEntries()
{
    const CalibrationEntryTexts texts = ShowCalibrationEntry(work_, selectedRange_);
    zeroEdit_->setText(QString::fromStdString(texts.Zero));
    gainEdit_->setText(QString::fromStdString(texts.Gain));
}

void CalibrationDialog::Refuse(const QString& text)
{
    desktop_.MessageBox(this, text, kMessageCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    // Reset after the message box, so the heading still says Processing while the refusal is
    // shown.
    heading_->setText(kHeading);
}

void CalibrationDialog::Execute()
{
    heading_->setText(kProcessing);
    // The measurement holds the loop: show the heading before it starts.
    heading_->repaint();
    // Taken before any check, so the typed zero and gain enter work_ even if the measurement is
    // then refused.
    TakeEdits();
    const std::optional<long double> real =
        ReadRealPotential(potentialEdit_->text().toStdString(), zeroMode_);
    if (!real) {
        Refuse(QStringLiteral("Invalid value of potential"));
        return;
    }
    // Nothing is measured that could not be used.
    const std::string before = RefusalBeforeMeasuring(work_, selectedRange_, zeroMode_, *real);
    if (!before.empty()) {
        Refuse(QString::fromStdString(before));
        return;
    }

    // Measured in the range shown, whatever was selected since: in Monitoring
    // the ticks that arrive while the dialog is open select the run's range.
    ViroModule& viro = *modules_.viro;
    viro.ViroSelect(viro.ViroCurrentInput(), selectedRange_);
    const long double sum = MeasureCalibrationSum(viro, *modules_.bexan);
    // A real instrument whose link is lost gave no readings to use.
    if (modules_.instrument && modules_.instrument->LinkLost()) {
        Refuse(QString::fromStdString(modules_.instrument->LinkProblem()));
        return;
    }
    // References into work_: the old pair feeds the calculation, and the assignments further down
    // write the new pair straight into the record. Zero mode uses the plain mean, while range mode
    // first passes the measured sum through the current zero and gain.
    Real6& zero = work_.ConverterZero[selectedRange_];
    Real6& gain = work_.ConverterGain[selectedRange_];
    const CalibrationResult result =
        zeroMode_ ? ZeroModeResult(zero, gain, CalibrationMean(sum), *real)
                  : RangeModeResult(zero, gain, CalibratedMean(sum, zero, gain), *real);
    if (!result.Done()) {
        // The old zero and gain stay.
        Refuse(QString::fromStdString(result.Problem));
        return;
    }
    zero = result.Zero;
    gain = result.Gain;
    // Zero mode goes back to 0 after each measurement; in range mode the typed reference stays,
    // ready for another Execute.
    if (zeroMode_)
        potentialEdit_->setText(QStringLiteral("0"));
    ShowEntries();
    heading_->setText(kHeading);
}

void CalibrationDialog::Help()
{
    desktop_.WinHelp(this, QStringLiteral("KLOSCAL.HLP"));
}

void CalibrationDialog::Ok()
{
    // Values typed since the last Execute or change of range count too, and must be in work_
    // before it is written or copied.
    TakeEdits();
    const MessageAnswer answer =
        desktop_.MessageBox(this, QStringLiteral("Save the calibration file KLOS.CAL?"),
                            kMessageCaption, MessageButtons::YesNo, MessageIcon::Question);
    // Answering No skips only the file. A failed write is reported but does not keep the dialog
    // open: the calibration is still taken over and the dialog accepted.
    if (answer == MessageAnswer::Yes) {
        const CalibrationFileWrite written = WriteCalibrationFile(file_, work_);
        if (!written)
            desktop_.MessageBox(
                this, QString::fromLocal8Bit(CalibrationWriteFailureMessage(file_, written.Error)),
                kMessageCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    }
    // Saved or not, the new calibration is the one in use.
    calibration_ = work_;
    accept();
}
