#pragma once

// Screen effect. Until it is built its phase operation records its calls.
class ClExpandingProp
{
public:
    static void prePhase();
};
