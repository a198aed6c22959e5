#pragma once

// Skips an in-game cinematic on request and shows the no-skip notice.
// The notice joins with the cinematics work; until then it records its calls.
class QzSkipIgcHandler
{
public:
    static void initialize();
    static void handle(bool skip);
    static void tick(float dt);
};
