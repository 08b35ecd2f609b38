#pragma once
// The menu MENU_1: popups and items with their exact texts and ids.

#include <vector>

class CommandMenu;

struct MenuItemResource {
    int id;            // 0 for a separator
    const char* text;  // empty for a separator
};

struct MenuPopupResource {
    const char* text;
    std::vector<MenuItemResource> items;
};

const std::vector<MenuPopupResource>& MainMenuResource();

// Fills an empty menu bar with MENU_1.
void LoadMainMenu(CommandMenu& menu);
