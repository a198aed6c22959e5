#pragma once

// The one interface sound of a frame: of the requests made before a HUD draw,
// the first of the highest priority plays after it.
class QzHudSound
{
public:
    // Ignored for bank or cue 0 and for a priority not above the pending one.
    static void add(unsigned int bank, unsigned int cue, unsigned int priority);
    // Plays the pending request, if any, and forgets it.
    static void play();
};
