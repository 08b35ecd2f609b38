#pragma once
// The accelerator table MAIN_ACCEL: keys that run commands while the main
// window or one of its buttons has the focus; all plain keys without any
// modifier, but for Ctrl+C (copy the graph).

#include <QKeyCombination>
#include <Qt>
#include <vector>

struct AcceleratorResource {
    QKeyCombination key;
    int command;
};

const std::vector<AcceleratorResource>& MainAccelerators();
