#pragma once

class InHudElement;

// Builds the options menus. Until the options pages are built this gives the
// pause book an empty frame to put on its options page.
class ClOptionsMenuFactory
{
public:
    static ClOptionsMenuFactory& instance();

    // The options menu of the pause book, as its outermost element; null
    // without memory.
    InHudElement* createPauseOptionsMenu();
};
