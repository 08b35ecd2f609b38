#pragma once
// The command table: which handler of the main window each command id runs.
// Menu items, push buttons and accelerator keys all dispatch through it.

#include <vector>

class MainWindow;

struct CommandRoute {
    using Handler = void (MainWindow::*)();
    using HandlerOf = void (MainWindow::*)(int);

    int first;  // a single id, or the first of a range of ids
    int last;
    // A single command runs `handler`; a range runs `handlerOf` with the
    // argument `argumentBase + argumentStep * id`.
    Handler handler = nullptr;
    HandlerOf handlerOf = nullptr;
    int argumentBase = 0;
    int argumentStep = 0;

    int Argument(int id) const { return argumentBase + argumentStep * id; }
    void Run(MainWindow& window, int id) const;
};

const std::vector<CommandRoute>& CommandTable();
// The route of an id, or nothing when no handler takes it.
const CommandRoute* FindCommand(int id);
