// Handlers whose behaviour is not in the program yet. Each is reached through
// the command table and does nothing for now.

#include "main_window.h"

void MainWindow::CalibratePotential() {}
