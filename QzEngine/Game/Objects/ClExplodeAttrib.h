#pragma once

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"

// Makes its owner a listener for explosions: explosion objects walk the
// manager's list and send each owner an explosion message.
class ClExplodeAttrib : public ClAttribute
{
public:
    ClExplodeAttrib() : ClAttribute(eAttribExplode) {}

    void init() {}
    void release() {}
};

class ClExplodeAttribManager : public ClAttributeManager
{
public:
    static ClExplodeAttribManager smManager;

    ClExplodeAttribManager() : ClAttributeManager(eAttribExplode) {}

    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    // Follow mpManagerNextAttrib; attributes without an owner hear nothing.
    ClAttribute* getFirstAttribute() const { return mpAttributes; }
};
