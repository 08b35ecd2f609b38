#pragma once
// The accelerator table MAIN_ACCEL: plain keys, without any modifier, that
// run commands while the main window or one of its buttons has the focus.

#include <Qt>
#include <vector>

struct AcceleratorResource {
    Qt::Key key;
    int command;
};

const std::vector<AcceleratorResource>& MainAccelerators();
