#pragma once

class InHudElement;

// Builds the front end's menus. The menus themselves join with the shell menu
// work; until then the main menu is an empty frame to register and activate.
class ClShellMenuFactory
{
public:
    static InHudElement* createMainMenu();
};
