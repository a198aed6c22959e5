#pragma once

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"

// The listeners for explosions: explosion objects walk the list and send each
// attribute's owner an explosion message.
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
