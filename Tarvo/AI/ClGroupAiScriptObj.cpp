/*
 * Runs several characters as one group under one script. Members sit packed at the front of
 * maMembers in joining order, and each member's AI points back through mpGroupScriptObj; an entry
 * is valid only while both sides agree. The first member to join activates the group and its tick,
 * and the loss of the last one deactivates it. Each tick drops stale members, lets the script give
 * orders, then raises the matching input on every member that has an order.
 */
#include "Tarvo/AI/ClGroupAiScriptObj.h"

#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClGroupAiScriptObj::msRTTI = {"ClGroupAiScriptObj", &ClScriptObj::msRTTI};

namespace
{
constexpr int scTickActionPhase = 2;
constexpr float scNoDistance = 1.0e20f;

// Indexed by order minus one, so the sequence must follow GROUP_ORDER_TYPE from GOT_ATTACK on.
// GOT_CHARGE is 4 and reads entry 3, INP_GROUP_CHARGE.
ClAiConstantId saOrderInputs[] = {
    {ClAiConstants::eInputs, "INP_GROUP_ATTACK"},     {ClAiConstants::eInputs, "INP_GROUP_LOITER"},
    {ClAiConstants::eInputs, "INP_GROUP_CONGREGATE"}, {ClAiConstants::eInputs, "INP_GROUP_CHARGE"},
    {ClAiConstants::eInputs, "INP_GROUP_FLEE"},
};

// The wrapper is resolved before the type test, which has to see the object behind it. Anything
// but a character becomes null, which addMember, removeMember and getMemberIndex all accept.
ClCharacterObj* characterParam()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    object = resolveWrapper(object);
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}
} // namespace

ClGroupAiScriptObj::ClGroupAiScriptObj() : mpTickAttrib(nullptr), mNumMembers(0), maMembers{}
{
    mpRTTI = &msRTTI;
}

void ClGroupAiScriptObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

void ClGroupAiScriptObj::activate()
{
    // A second activation would take another attribute from the pool and overwrite the pointer to
    // the first.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    // With the pool empty the group stays active and keeps its members, but tickAction is not
    // scheduled.
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClGroupAiScriptObj: {yWARNING}: no free tick attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    // tickAction is virtual, so a call through this member pointer still reaches a subclass's
    // override.
    mpTickAttrib->setPhasedTick(scTickActionPhase, static_cast<ClTickFunc>(&ClGroupAiScriptObj::tickAction));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
}

void ClGroupAiScriptObj::deactivate()
{
    // Makes repeated calls harmless: removing the last member inside the script's tick event
    // deactivates the group, and tickAction then calls this again.
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
}

// Compacts the array in place and keeps the order. kept never runs ahead of i, so no entry is
// overwritten before it is read. If the second of three members is stale, the third moves to index
// 1 and the count becomes 2.
void ClGroupAiScriptObj::dropInvalidMembers()
{
    int kept = 0;
    for (int i = 0; i < mNumMembers; ++i)
    {
        ClCharacterObj* c = maMembers[i].mpCharObj;
        if (c && c->mpAI && c->mpAI->mpGroupScriptObj == this)
        {
            maMembers[kept++] = maMembers[i];
        }
    }
    mNumMembers = kept;
}

void ClGroupAiScriptObj::tickAction(float dT)
{
    // Done before the event so that the indexes and the count the script asks for cover valid
    // members only.
    dropInvalidMembers();
    handleAiEvent("OnGroupAiTick", dT);
    // The script may have changed the members.
    dropInvalidMembers();
    for (int i = 0; i < mNumMembers; ++i)
    {
        const int order = maMembers[i].mOrderType;
        // Keeps the index within saOrderInputs, since giveOrder stores whatever number the script
        // passes. The order is not cleared here, so its input is raised on every tick until the
        // order changes.
        if (order > GOT_NONE && order < GOT_MAX)
        {
            maMembers[i].mpCharObj->setInput(saOrderInputs[order - 1].get());
        }
    }
    // Members dropped as invalid do not pass through removeMember, so an emptied group has to be
    // switched off here.
    if (mNumMembers == 0)
    {
        deactivate();
    }
}

void ClGroupAiScriptObj::addMember(ClCharacterObj* character)
{
    // Null, a character already in the group and a full group are all ignored without a message.
    if (!character || getMemberIndex(character) >= 0 || mNumMembers >= scMaxMembers)
    {
        return;
    }
    // One group at a time: the old one lets it go.
    if (character->mpAI && character->mpAI->mpGroupScriptObj && character->mpAI->mpGroupScriptObj != this)
    {
        // Must happen before the pointer is overwritten below, because that pointer is what leads
        // to the old group. The old group may deactivate itself as a result.
        character->mpAI->mpGroupScriptObj->removeMember(character);
    }
    maMembers[mNumMembers++] = {character, GOT_NONE};
    if (character->mpAI)
    {
        character->mpAI->mpGroupScriptObj = this;
    }
    if (!isActive())
    {
        activate();
    }
}

void ClGroupAiScriptObj::removeMember(ClCharacterObj* character)
{
    const int index = getMemberIndex(character);
    if (index < 0)
    {
        return;
    }
    // Cleared only if it still points here; the character may already belong to another group,
    // whose link must survive.
    if (character->mpAI && character->mpAI->mpGroupScriptObj == this)
    {
        character->mpAI->mpGroupScriptObj = nullptr;
    }
    // Closing the gap keeps the joining order but lowers every later index by one: removing index
    // 1 of four moves 2 and 3 to 1 and 2. Indexes a script has saved go out of date.
    for (int i = index; i + 1 < mNumMembers; ++i)
    {
        maMembers[i] = maMembers[i + 1];
    }
    --mNumMembers;
    if (mNumMembers == 0)
    {
        deactivate();
    }
}

void ClGroupAiScriptObj::disband()
{
    if (mNumMembers == 0)
    {
        return;
    }
    for (int i = 0; i < mNumMembers; ++i)
    {
        ClCharacterObj* c = maMembers[i].mpCharObj;
        if (c && c->mpAI && c->mpAI->mpGroupScriptObj == this)
        {
            c->mpAI->mpGroupScriptObj = nullptr;
        }
    }
    // Setting the count is enough, since old entries beyond it are out of reach of getMember and
    // the searches.
    mNumMembers = 0;
    deactivate();
}

int ClGroupAiScriptObj::getMemberIndex(const ClCharacterObj* character) const
{
    // A null character ends the loop at once and gives -1.
    for (int i = 0; character && i < mNumMembers; ++i)
    {
        if (maMembers[i].mpCharObj == character)
        {
            return i;
        }
    }
    return -1;
}

int ClGroupAiScriptObj::getOrderTypeForMember(const ClCharacterObj* character) const
{
    const int index = getMemberIndex(character);
    return index >= 0 ? maMembers[index].mOrderType : GOT_NONE;
}

void ClGroupAiScriptObj::giveOrder(int index, int order)
{
    if (index >= 0 && index < mNumMembers)
    {
        maMembers[index].mOrderType = order;
    }
}

const ClGroupAiScriptObj::ClMember* ClGroupAiScriptObj::getMember(int index) const
{
    // Points into maMembers itself, so adding, removing or dropping members can change what it
    // shows; use it at once.
    return index >= 0 && index < mNumMembers ? &maMembers[index] : nullptr;
}

void ClGroupAiScriptObj::handleAiEvent(const char* event, float value)
{
    // The subclass hook runs first, and it runs even when there is no script object to notify.
    handleAiEventInternal(event, value);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, event, 1, ClScriptParam(value));
    }
}

void ClGroupAiScriptObj::sauAddMember()
{
    addMember(characterParam());
}

void ClGroupAiScriptObj::sauRemoveMember()
{
    removeMember(characterParam());
}

void ClGroupAiScriptObj::sauDisband()
{
    disband();
}

void ClGroupAiScriptObj::sauGetNumMembers()
{
    ClScript::returnValue(mNumMembers);
}

void ClGroupAiScriptObj::sauGetMember()
{
    int index = 0;
    ClScript::getParam(index);
    const ClMember* member = getMember(index);
    // The script receives the member's script object, or null for an index out of range.
    ClScript::returnValue(member && member->mpCharObj ? member->mpCharObj->mpObjHeader : nullptr);
}

void ClGroupAiScriptObj::sauGetMemberIndex()
{
    ClScript::returnValue(getMemberIndex(characterParam()));
}

void ClGroupAiScriptObj::sauGiveOrder()
{
    int index = 0;
    int order = 0;
    ClScript::getParam(index);
    ClScript::getParam(order);
    giveOrder(index, order);
}

void ClGroupAiScriptObj::sauGetTarget()
{
    ClCharacterObj* character = characterParam();
    // The character asked about need not be a member of this group.
    ClAttributeObj* target = character ? character->getTarget() : nullptr;
    const bool script = target && target->isKindOf(&ClScriptObj::msRTTI);
    ClScript::returnValue(script ? static_cast<ClScriptObj*>(target)->mpObjHeader : nullptr);
}

void ClGroupAiScriptObj::sauCalcDistanceBetweenBoundingVolumes()
{
    ClScriptObj* a = nullptr;
    ClScriptObj* b = nullptr;
    ClScript::getParam(a);
    ClScript::getParam(b);
    a = resolveWrapper(a);
    b = resolveWrapper(b);
    // If either object is missing, the answer is the huge scNoDistance, so tests for nearness
    // fail.
    ClScript::returnValue(a && b ? ClActionUtils::computeSeparationDistance(a, b) : scNoDistance);
}

void ClGroupAiScriptObj::sauCalcDistanceBetweenLocationPoints()
{
    ClScriptObj* a = nullptr;
    ClScriptObj* b = nullptr;
    ClScript::getParam(a);
    ClScript::getParam(b);
    a = resolveWrapper(a);
    b = resolveWrapper(b);
    ClScript::returnValue(a && b ? (a->mLocation.mPosition - b->mLocation.mPosition).magnitude3d() : scNoDistance);
}

void ClGroupAiScriptObj::registerScriptMethods()
{
    using G = ClGroupAiScriptObj;
    static const ClScriptMethodEntry<G> scaMethods[] = {
        {"sauAddMember", &G::sauAddMember},
        {"sauRemoveMember", &G::sauRemoveMember},
        {"sauDisband", &G::sauDisband},
        {"sauGetNumMembers", &G::sauGetNumMembers},
        {"sauGetMember", &G::sauGetMember},
        {"sauGetMemberIndex", &G::sauGetMemberIndex},
        {"sauGiveOrder", &G::sauGiveOrder},
        {"sauGetTarget", &G::sauGetTarget},
        {"sauCalcDistanceBetweenBoundingVolumes", &G::sauCalcDistanceBetweenBoundingVolumes},
        {"sauCalcDistanceBetweenLocationPoints", &G::sauCalcDistanceBetweenLocationPoints},
    };
    QzBindScriptMethods("ClGroupAiScriptObj", scaMethods);
}
