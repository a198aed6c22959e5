#pragma once

#include "QzEngine/Game/Objects/ClAttribute.h"

// Makes its owner a listener for explosions: explosion objects walk the
// manager's list and send each owner an explosion message.
class ClExplodeAttrib : public ClAttribute
{
public:
    ClExplodeAttrib() : ClAttribute(eAttribExplode) {}

    void init() {}
    void release() {}
};
