#pragma once

class ClAttribute;
class ClAttributeObj;

// Base of every attribute manager. Changes are applied at once or queued until
// the concrete manager calls processQueues after its own walk.
class ClAttributeManager
{
public:
    virtual void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred);
    virtual void removeAttribute(ClAttribute* attribute, bool deferred);
    // Forgets every attribute and both queues without telling the owners.
    virtual void removeAll();
    // Empties only the managed list.
    virtual void reset();

    // Queued additions (newest first), then queued removals.
    void processQueues();

    ClAttribute* mpManagerAddAttribs;
    ClAttribute* mpManagerRemoveAttribs;
    ClAttribute* mpAttributes;
    unsigned int mAttributeType;

protected:
    explicit ClAttributeManager(unsigned int type);
    ~ClAttributeManager() = default;
};
