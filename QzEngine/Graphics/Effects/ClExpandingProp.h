#pragma once
class ClCamera;

// Screen effect. Until it is built its phase operation records its calls.
class ClExpandingProp
{
public:
    static void prePhase();
    // Nothing expands on this console; the operations keep their callers.
    static void initialize();
    static void tick(const ClCamera* camera, float dt);
};
