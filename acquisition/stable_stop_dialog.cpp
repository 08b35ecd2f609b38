/*
 * Builds the dialog for the stop option and takes its entries over when OK is clicked. The
 * constructor fills both entry fields from the settings it is given and connects OK to
 * TakeEntries. That method checks the texts with the same readers that later build the criterion,
 * and only when both pass does it change settings_ and close the dialog. The caller reads the
 * result through Settings() after acceptance.
 */
#include "acquisition/stable_stop_dialog.h"

#include "platform/desktop.h"
#include "platform/dialog_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kEntryLength = 20;

}  // namespace

StableStopDialog::StableStopDialog(QWidget* parent, Desktop& desktop, const StableStopSettings& settings)
    : QDialog(parent), desktop_(desktop), settings_(settings)
{
    setObjectName(QStringLiteral("STOP_WHEN_STABLE"));
    setWindowTitle(QStringLiteral("Stop when stable"));
    on_ = new QCheckBox(QStringLiteral("&Stop the run when the potential is stable"), this);
    on_->setObjectName(QStringLiteral("101"));
    on_->setChecked(true);
    drift_ = MakeEntryEdit(*this, 102, kEntryLength);
    drift_->setText(QString::fromStdString(settings.DriftLimitText));
    window_ = MakeEntryEdit(*this, 103, kEntryLength);
    window_->setText(QString::fromStdString(settings.WindowText));

    auto* grid = new QGridLayout;
    // The buddy makes the label's mnemonic, Alt+D, move the focus to the drift entry.
    auto* driftLabel = new QLabel(QStringLiteral("&Drift below:"), this);
    driftLabel->setBuddy(drift_);
    grid->addWidget(driftLabel, 0, 0);
    grid->addWidget(drift_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("[mV/s]"), this), 0, 2);
    auto* windowLabel = new QLabel(QStringLiteral("&Window:"), this);
    windowLabel->setBuddy(window_);
    grid->addWidget(windowLabel, 1, 0);
    grid->addWidget(window_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("[ms,s,min,h]"), this), 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(on_);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &StableStopDialog::TakeEntries);
    drift_->setFocus();
    drift_->selectAll();
}

void StableStopDialog::TakeEntries()
{
    const std::string driftText = drift_->text().toStdString();
    const std::string windowText = window_->text().toStdString();
    // Reports the bad entry, then returns the focus to it with its text selected, so that typing
    // replaces it.
    const auto refuse = [this](QLineEdit* edit, const char* text) {
        desktop_.MessageBox(this, QString::fromLatin1(text), windowTitle(), MessageButtons::Ok,
                            MessageIcon::Exclamation);
        edit->setFocus();
        edit->selectAll();
    };
    // Both texts are checked even with the box unticked, so switching the option off also needs
    // valid entries. The drift comes first and its refusal returns at once, so one click on OK
    // shows one message at most.
    if (!ReadDriftLimit(driftText)) {
        refuse(drift_, "Invalid value of drift");
        return;
    }
    if (!ReadStabilityWindow(windowText)) {
        refuse(window_, "Invalid value of time");
        return;
    }
    // Reached only after both checks, so a refused entry never leaves settings_ half changed.
    settings_.On = on_->isChecked();
    settings_.DriftLimitText = driftText;
    settings_.WindowText = windowText;
    accept();
}
