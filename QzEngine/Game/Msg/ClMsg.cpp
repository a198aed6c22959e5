/*
 * Turns engine messages into script events. setReceiver and setInstigator cache script headers
 * when the message is filled in, and handleByScript later hands the event to ClScript. Each
 * version of it first asks scriptReceiver for a header that still belongs to the receiver, and
 * returns false without one. The kinds differ in the name and arguments they pass, and a resume
 * message continues a thread instead of raising an event.
 */
#include "QzEngine/Game/Msg/ClMsg.h"

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"

namespace
{
// Indexed by mType, so the order must follow eKind: MSG_OBJECT is 3 and finds "OBJECT" at index 3.
const char* const scaKindNames[ClMsg::MSG_ENGINE_KIND_COUNT] = {
    "BASE",        "GENERIC",         "RUVO",       "OBJECT",    "RESUME", "SERVICE", "EXPLOSION",
    "DONE_ROTATE", "OBJECT_POSITION", "WORLD_ANIM", "RUDI_RUVO",
};

ClObjHeader* headerOf(const ClAttributeObj* o)
{
    // The cast is valid only after isKindOf; a null object or one that is no script object gives
    // null.
    return o && o->isKindOf(&ClScriptObj::msRTTI) ? static_cast<const ClScriptObj*>(o)->mpObjHeader : nullptr;
}

// The instigator as an event argument: its header when its script may see it, else 0.
ClScriptParam instigatorParam(const ClMsg& msg, const ClAttributeObj* instigator, ClObjHeader* header)
{
    // The header was cached in setInstigator, so it is checked again before a script gets it.
    if (instigator && msg.checkObjForHandleByScript(header, instigator))
    {
        return ClScriptParam(header);
    }
    return ClScriptParam(0);
}
} // namespace

ClMsg::ClMsg(int16_t type, int16_t size)
    : mType(type), mSize(size), mHashName(SYMBOL_NULL), mpName(nullptr), mpSender(nullptr), mpReceiver(nullptr),
      mpReceiverScriptHeader(nullptr), mReceiverID(0)
{
}

void ClMsg::setName(const char* name)
{
    mHashName = name ? QzMakeSymbol(name) : SYMBOL_NULL;
    // Only the pointer is kept, so the string must live as long as the message uses it.
    mpName = name;
}

const char* ClMsg::getName() const
{
    if (mpName)
    {
        return mpName;
    }
    // The range test keeps the game's own kinds out of the table: an unnamed message of type 11
    // gives null.
    return mType >= 0 && mType < MSG_ENGINE_KIND_COUNT ? scaKindNames[mType] : nullptr;
}

void ClMsg::setReceiver(ClAttributeObj* receiver)
{
    mpReceiver = receiver;
    if (receiver->isKindOf(&ClScriptObj::msRTTI))
    {
        mpReceiverScriptHeader = static_cast<ClScriptObj*>(receiver)->mpObjHeader;
    }
    mReceiverID = receiver->mUniqueID;
}

bool ClMsg::checkObjForHandleByScript(const ClObjHeader* header, const ClAttributeObj* object) const
{
    // A dynamic header that is not initialized yet is refused before its native object is looked
    // up.
    if (!header || (header->isDynamic() && !header->isInitialized()))
    {
        return false;
    }
    const ClScriptObj* native = ClScript::getNativeObject(header);
    // Unique ids are compared, not addresses; a header without a native object fails as well.
    return native && object && native->mUniqueID == object->mUniqueID;
}

ClObjHeader* ClMsg::scriptReceiver() const
{
    return checkObjForHandleByScript(mpReceiverScriptHeader, mpReceiver) ? mpReceiverScriptHeader : nullptr;
}

bool ClMsg::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    return header && ClScript::handleEvent(header, mpName);
}

bool ClMsgGeneric::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    // getName() lets an unnamed message still raise an event, under its kind's name "GENERIC".
    return header && ClScript::handleEvent(header, getName());
}

bool ClMsgWorldAnim::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    return header && ClScript::handleEvent(header, getName());
}

void ClMsgObject::setInstigator(const ClAttributeObj* instigator)
{
    mpInstigator = instigator;
    mpInstigatorScriptHeader = headerOf(instigator);
}

bool ClMsgObject::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    // The 1 is the number of arguments that follow and must change with them; an instigator the
    // script may not see still fills its place as 0.
    return header &&
           ClScript::handleEvent(header, getName(), 1, instigatorParam(*this, mpInstigator, mpInstigatorScriptHeader));
}

bool ClMsgObjectPosition::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    return header &&
           ClScript::handleEvent(header, getName(), 2, instigatorParam(*this, mpInstigator, mpInstigatorScriptHeader),
                                 ClScriptParam(mPosition));
}

bool ClMsgResume::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    return header && ClScript::resumeEvent(header);
}

bool ClMsgDoneRotate::handleByScript() const
{
    ClObjHeader* header = scriptReceiver();
    // The event name is fixed here, so a name set on the message has no effect.
    return header && ClScript::handleEvent(header, "DoneRotate", 1, ClScriptParam(mCurDegrees));
}
