/*
 * Moves the long-run options between a LongRunOptions value and the program's settings store, one
 * key per field. Loading and saving share the key constants, so a value written under a key is
 * found again at the next start. Each call opens the store for itself and closes it on return.
 */
#include "app/long_run_options.h"

#include "platform/program_settings.h"

namespace {

// Renaming a key orphans the value stored under the old name, and the option falls back to its
// default.
const QString kFollowRun = QStringLiteral("LongRun/FollowRun");
const QString kStopWhenStable = QStringLiteral("LongRun/StopWhenStable");
const QString kDriftLimit = QStringLiteral("LongRun/DriftLimit");
const QString kStableWindow = QStringLiteral("LongRun/StableWindow");
const QString kAskBeforeStop = QStringLiteral("LongRun/AskBeforeStop");

}  // namespace

LongRunOptions LoadLongRunOptions()
{
    // A key not yet stored takes its value from here, so the struct's initialisers are the only
    // place defaults are set.
    const LongRunOptions defaults;
    const std::unique_ptr<QSettings> store = OpenProgramSettings();
    LongRunOptions options;
    options.FollowRun = store->value(kFollowRun, defaults.FollowRun).toBool();
    options.StableStop.On = store->value(kStopWhenStable, defaults.StableStop.On).toBool();
    // The limit and the window travel as text, exactly as held in the settings; nothing here
    // checks that they parse.
    options.StableStop.DriftLimitText =
        store->value(kDriftLimit, QString::fromStdString(defaults.StableStop.DriftLimitText))
            .toString()
            .toStdString();
    options.StableStop.WindowText =
        store->value(kStableWindow, QString::fromStdString(defaults.StableStop.WindowText))
            .toString()
            .toStdString();
    options.AskBeforeStop = store->value(kAskBeforeStop, defaults.AskBeforeStop).toBool();
    return options;
}

void SaveLongRunOptions(const LongRunOptions& options)
{
    const std::unique_ptr<QSettings> store = OpenProgramSettings();
    store->setValue(kFollowRun, options.FollowRun);
    store->setValue(kStopWhenStable, options.StableStop.On);
    store->setValue(kDriftLimit, QString::fromStdString(options.StableStop.DriftLimitText));
    store->setValue(kStableWindow, QString::fromStdString(options.StableStop.WindowText));
    store->setValue(kAskBeforeStop, options.AskBeforeStop);
}
