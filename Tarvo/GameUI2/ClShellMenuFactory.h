#pragma once

class InHudElement;

// Builds the front end's screens in code: the title screen's main menu with
// its logo, the extras menu with the cinematics and credits, and the
// brightness screen. Every sub-screen is built with the main menu and
// registered by name in HUD manager 0, so a menu item only activates a name.
class ClShellMenuFactory
{
public:
    static ClShellMenuFactory& instance();

    // The logo and the main list in one container; registers the sub-screens
    // and leaves the shell theme active.
    InHudElement* createMainMenu();
    InHudElement* createTitleLogo();
    // Registers the cinematics and credits screens.
    InHudElement* createExtrasMenu();
    // One movie a chapter up to player 1's "HighestChapterSeen", read now.
    InHudElement* createCinematicsMenu();
    InHudElement* createCredits();
    InHudElement* createBrightnessMenu();
};
