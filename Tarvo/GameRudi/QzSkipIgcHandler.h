#pragma once

// Skips a skippable in-game cinematic when the player asks, and shows the
// "noskip" notice for a second when sound banks are still loading.
class QzSkipIgcHandler
{
public:
    static void initialize();
    static void handle(bool skip);
    static void tick(float dt);
};
