#pragma once

// The camera components' statics.
// Components join with the camera work; until then the class records its calls.
class ClCamComponent
{
public:
    static void staticInitialize();
};
