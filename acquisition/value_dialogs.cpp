/*
 * Checks typed values for the measurement period and the damping and runs a small dialog for each.
 * Both dialogs follow one path: the constructor shows the current value as text, and OK leads to
 * TakeEntry, which passes the text to the matching Accept function. An empty result brings a
 * message box and leaves the dialog open with its value unchanged. A valid one is stored before
 * accept(), so the caller can read it once the dialog has closed.
 */
#include "acquisition/value_dialogs.h"

#include "platform/desktop.h"
#include "platform/dialog_controls.h"
#include "units/fixed_point.h"
#include "units/number_syntax.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kEntryLength = 20;

// Makes the single entry of either dialog, with its text selected so that typing replaces the old
// value at once.
QLineEdit* MakeEntry(QDialog& dialog, const QString& text)
{
    QLineEdit* edit = MakeEntryEdit(dialog, 101, kEntryLength);
    edit->setText(text);
    edit->selectAll();
    return edit;
}

}  // namespace

std::optional<Real6> AcceptPeriodEntry(const std::string& text)
{
    // A text that is not a number counts as 0, which the lower limit refuses.
    const Real6 value = ReadReal6(text).value_or(Real6());
    // The limits are compared as stored values, so 0.05 itself is accepted.
    const long double lowest = Real6::FromValue(0.05L)->Value();
    const long double highest = Real6::FromValue(100.0L)->Value();
    // Both ends belong to the range: 0.05 and 100 are accepted, 0.04 and 100.5 are refused.
    if (value.Value() < lowest || value.Value() > highest)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> AcceptDampingEntry(const std::string& text)
{
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // Text that is not a whole number is refused here too, unlike in the period entry, where it
    // becomes 0; a damping of 0 is valid, so that substitution would let bad text through.
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    // The range test above keeps the value within 0 to 100, so the narrowing to 16 bits loses
    // nothing.
    return static_cast<std::int16_t>(*value);
}

PeriodDialog::PeriodDialog(QWidget* parent, Desktop& desktop, Real6 period)
    : QDialog(parent), desktop_(desktop), period_(period)
{
    setObjectName(QStringLiteral("PERIOD"));
    setWindowTitle(QStringLiteral("Measurement period"));
    // The field starts with the period formatted to two decimals; OK reads the field's text, not
    // period_.
    edit_ = MakeEntry(*this, QString::fromStdString(FormatFixed(period.Value(), 2)));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Period [s]:"), this), 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0.05 .. 100)"), this), 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &PeriodDialog::TakeEntry);
}

void PeriodDialog::TakeEntry()
{
    const std::optional<Real6> value = AcceptPeriodEntry(edit_->text().toStdString());
    if (!value) {
        desktop_.MessageBox(this, QStringLiteral("Invalid value of period"), windowTitle(),
                            MessageButtons::Ok, MessageIcon::Exclamation);
        // Returning without accept() keeps the dialog open and period_ as it was.
        return;
    }
    period_ = *value;
    accept();
}

DampingDialog::DampingDialog(QWidget* parent, Desktop& desktop, std::int16_t damping)
    : QDialog(parent), desktop_(desktop), damping_(damping)
{
    setObjectName(QStringLiteral("DAMPING"));
    setWindowTitle(QStringLiteral("Damping"));
    edit_ = MakeEntry(*this, QString::number(damping));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Value of damping:"), frame));
    row->addWidget(edit_);
    row->addWidget(new QLabel(QStringLiteral("[%]"), frame));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &DampingDialog::TakeEntry);
}

// As for the period, damping_ changes only with a valid entry, so a caller that reads it after
// Cancel finds the value it passed in.
void DampingDialog::TakeEntry()
{
    const std::optional<std::int16_t> value = AcceptDampingEntry(edit_->text().toStdString());
    if (!value) {
        desktop_.MessageBox(this, QStringLiteral("Invalid value of damping"), windowTitle(),
                            MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    damping_ = *value;
    accept();
}
