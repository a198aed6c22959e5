#pragma once

class InHudElement;

// Builds every options screen: the front end's options dialog, the pause
// book's options page and the sub-menus both open (gameplay, audio, video,
// controller layout, difficulty). Sub-menus are registered by name in HUD
// manager 0. Options change at once through their bindings; the menus save
// only when the player backs out of them.
class ClOptionsMenuFactory
{
public:
    static ClOptionsMenuFactory& instance();

    InHudElement* createShellOptionsMenu();
    // The pause book's page content; the active theme is the same on return.
    InHudElement* createPauseOptionsMenu();
    InHudElement* createGameplayOptionsMenu(bool shell);
    InHudElement* createAudioOptionsMenu();
    InHudElement* createVideoOptionsMenu();
    InHudElement* createControllerLayoutMenu(bool shell);
    InHudElement* createDifficultySelectionMenu(bool shell);

    // The select button shows on the controller-layout row, the change button
    // on the others; nothing without the gameplay menu.
    static void onGameplayOptionsListIndexChanged();
};
