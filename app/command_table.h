#pragma once
// The command table: which handler of the main window each command id runs.
// Menu items, push buttons and accelerator keys all dispatch through it.

#include <vector>

class MainWindow;

struct CommandRoute {
    int first;  // a single id, or the first of a range of ids
    int last;
    void (*run)(MainWindow& window, int id);
};

const std::vector<CommandRoute>& CommandTable();
// The route of an id, or nothing when no handler takes it.
const CommandRoute* FindCommand(int id);
