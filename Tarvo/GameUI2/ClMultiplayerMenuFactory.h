#pragma once

class InHudElement;

// Builds the two-player arena set-up menus. The front end's gate and locked
// message are built; the character selection is an empty frame until the
// arena menus join.
class ClMultiplayerMenuFactory
{
public:
    static ClMultiplayerMenuFactory& instance();

    InHudElement* createMultiplayerConfigMenu(bool shell);
    // The element the main menu's two-player item opens.
    InHudElement* createMultiplayerGate();
    // The locked message; registers itself as "multiplayerlocked".
    InHudElement* createMultiplayerLockedDialog();
};
