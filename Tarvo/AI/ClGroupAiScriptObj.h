#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;

// Up to eight AI characters under one script: each frame the script's
// "OnGroupAiTick" may change their orders, which then reach the members as
// inputs their behaviors test.
class ClGroupAiScriptObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scMaxMembers = 8;

    enum GROUP_ORDER_TYPE
    {
        GOT_NONE = 0,
        GOT_ATTACK = 1,
        GOT_LOITER = 2,
        GOT_CONGREGATE = 3,
        GOT_CHARGE = 4,
        GOT_FLEE = 5,
        GOT_MAX = 6,
    };

    struct ClMember
    {
        ClCharacterObj* mpCharObj;
        int mOrderType;
    };

    ClGroupAiScriptObj();

    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    virtual void tickAction(float dT);

    // A character joins at the end with no order, leaving any group it was
    // in; the first member activates the group. A ninth is refused.
    void addMember(ClCharacterObj* character);
    // The last member out deactivates the group.
    void removeMember(ClCharacterObj* character);
    void disband();
    // -1 when absent.
    int getMemberIndex(const ClCharacterObj* character) const;
    // GOT_NONE for a non-member.
    int getOrderTypeForMember(const ClCharacterObj* character) const;
    // Ignored for an index out of range.
    void giveOrder(int index, int order);
    int getNumMembers() const { return mNumMembers; }
    const ClMember* getMember(int index) const;
    void handleAiEvent(const char* event, float value);

    void sauAddMember();
    void sauRemoveMember();
    void sauDisband();
    void sauGetNumMembers();
    void sauGetMember();
    void sauGetMemberIndex();
    void sauGiveOrder();
    void sauGetTarget();
    void sauCalcDistanceBetweenBoundingVolumes();
    void sauCalcDistanceBetweenLocationPoints();
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib;
    int mNumMembers;
    ClMember maMembers[scMaxMembers];

private:
    virtual void handleAiEventInternal(const char*, float) {}
    // Members whose AI no longer points back here (gone, or moved on).
    void dropInvalidMembers();
};
