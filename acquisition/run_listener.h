#pragma once
// What the run controller reports to the window that shows the run, in the
// order it happens. The calls are synchronous: some of them answer (the save
// prompt, the number of samples held) and the sampling tick relies on their
// order, which a listener of plain calls keeps and a test can record.

#include "core/real6.h"
#include "core/sample_series.h"

#include <cstddef>
#include <string>

// The status cells the run writes, by their control ids.
enum class RunCell : int {
    State = 901,      // "Measuring", "   Pause", "   Stable" after a stop when stable, or empty
    Time = 902,       // the latest sample's time
    Potential = 903,  // the latest potential, also while paused
    Count = 904,      // the number of samples held
};

// The messages of the claim, by their codes in the program's catalogue.
enum class RunMessage : int {
    SystemNotReady = 1,
    ModulesInUse = 2,
};

struct RunListener {
    virtual ~RunListener() = default;

    // Before a fresh start: offers to save unsaved data. False (the operator
    // cancelled) makes Run stop instead of starting.
    virtual bool ConfirmFreshStart() = 0;
    // A fresh start holds the claim and is Measuring: the document takes the
    // new run (stamped, emptied, its time axis from 0) and the run's frame is
    // drawn now, before the timer starts and the modules are set up.
    virtual void FreshRunStarting() = 0;
    // A sample taken while measuring: stored at the end of the document's
    // series. Answers how many samples the series now holds.
    virtual std::size_t SampleTaken(const SamplePoint& sample) = 0;
    // The sample just stored is drawn (after its count was shown).
    virtual void DrawSample(Real6 time, Real6 potential) = 0;
    // Stop has begun, in any run state, before the claim is given up: the
    // run's drawing ends and the calibration command is available again.
    virtual void RunEnding() = 0;
    // A status cell's new text.
    virtual void ShowStatus(RunCell cell, const std::string& text) = 0;
    // A message of the catalogue for the operator.
    virtual void ShowRunMessage(RunMessage message) = 0;
    // After a sample that did not end the run at its limits: true when the
    // potential has settled as the operator asked (Stop when stable); the run
    // then ends as Stop ends it, and status cell 901 says why. A listener
    // that judges nothing never ends a run.
    virtual bool PotentialSettled() { return false; }
    // A sentence about a real instrument for the operator: its link was lost
    // (the run has been paused), or it reports an error of its own.
    virtual void ShowInstrumentProblem(const std::string& text) = 0;
};
