#pragma once

class ClAttributeObj;

// The animated body of a game object; the figure system reads its owner and
// whether it is possessed.
class ClActor
{
public:
    virtual ~ClActor() = default;

    ClAttributeObj* mpOwner = nullptr;
    bool mbPossessed = false;
};
