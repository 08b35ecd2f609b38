#pragma once
// DEVICE_TEST_0: shows, every 400 ms, the identification of each of the four
// modules and whether it is ready. The labels stay blank until the first
// tick; nothing is claimed. On a real instrument four more lines show its
// URL, its whole *IDN? reply, "OK" or why it is not ready, and the time one
// reading has taken since the claim.

#include <QDialog>
#include <QTimer>

#include <array>

#include "devices/modules.h"

class QLabel;

class DeviceTestDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInterval = 400;  // milliseconds

    DeviceTestDialog(QWidget* parent, const ModuleSet& modules);

    // One tick: VIRO, MERU, KLOS and BEXAN in this order, each its
    // identification (label 101 + 2k), then its state (label 102 + 2k).
    void ShowModules();

private:
    ModuleSet modules_;
    QTimer timer_;
    std::array<QLabel*, 8> labels_{};
    // URL, identification, state, reading time (ids 109 to 112).
    std::array<QLabel*, 4> instrumentLabels_{};
};
