/*
 * Carries values between the script stack and native C++ code. The call functions note the stack
 * top, set the count of unread argument words, run the native and return how many result words it
 * left. Inside the native, parameter reads use up that shared count from the first argument on,
 * while return values are pushed at the top, so reads must follow the order in which the script
 * passed the arguments. Object references cross as offsets from the base register, with 0 for
 * none.
 */
#include <cstring>

#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Script/ClVTable.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClVector3dPacked.h"

namespace
{
// Points at the live registers, not a copy, so a top read after a native has run includes its
// pushes.
uint32_t* const R = ClScript::smMachine.maRegisters;

// The next argument word; past the last argument (or outside the image) 0.
uint32_t nextWord()
{
    // Reading too many arguments yields zeros and leaves the count at 0, so the frame's own words
    // are never taken for arguments.
    if (ClScript::smMachine.mCurrentParamsSize <= 0)
    {
        return 0;
    }
    // Arguments end just below the frame register. With the frame at 0x1000 and 3 words left,
    // successive reads come from 0xFF4, 0xFF8 and 0xFFC.
    const uint32_t at = R[ClScript::REG_FRAME] - static_cast<uint32_t>(ClScript::smMachine.mCurrentParamsSize) * 4u;
    --ClScript::smMachine.mCurrentParamsSize;
    const uint8_t* p = QzScriptAt(at, 4);
    return p ? QzReadBE32(p) : 0;
}

float nextFloat()
{
    // Copies the bit pattern without numeric conversion: the word 0x3F800000 reads as 1.0.
    const uint32_t w = nextWord();
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

uint32_t refOf(const ClObjHeader* header)
{
    // With the base at 0x1000, a header at 0x1240 becomes 0x240. Address 0 must stay 0, or
    // subtracting the base would make it look like a real reference.
    const uint32_t address = QzToAddress(header);
    return address ? address - R[ClScript::REG_BASE] : 0;
}

int wordsSince(uint32_t top)
{
    // The signed difference matters: a top that ended below its start gives 0 instead of a huge
    // unsigned count. A top moved from 0x2000 to 0x200C gives 3.
    const int32_t moved = static_cast<int32_t>(R[ClScript::REG_TOP] - top);
    return moved > 0 ? moved / 4 : 0;
}

void pushFloat(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    QzScriptPush(w);
}
} // namespace

int ClScript::callNativeFunc(NativeFunc function, int argumentWords)
{
    const uint32_t top = R[REG_TOP];
    ClScript::smMachine.mCurrentParamsSize = argumentWords;
    function();
    return wordsSince(top);
}

// The first argument word is the target object's reference. If it gives no header, or the header
// has no native object, the method is not run and no result words are reported.
int ClScript::callNativeMethod(ClNativeMethodInterface* method, int argumentWords)
{
    const uint32_t top = R[REG_TOP];
    ClScript::smMachine.mCurrentParamsSize = argumentWords;
    ClObjHeader* header = nullptr;
    getParam(header);
    if (!header)
    {
        return 0;
    }
    ClScriptObj* object = getNativeObject(header);
    if (!object)
    {
        const char* name = getStringFromId(static_cast<SYMBOL>(header->mObjId.get()));
        ClDevConsole::printf("Object type had no native counterpart: %s\n", name ? name : "(null)");
        return 0;
    }
    // The object's reference is already used up, so of 3 argument words the method sees the last
    // 2.
    ClScript::smMachine.mCurrentParamsSize = argumentWords - 1;
    (*method)(object);
    return wordsSince(top);
}

int ClScript::callLatentFunc(LatentFunc function, ClObjHeader* current, int argumentWords)
{
    const uint32_t top = R[REG_TOP];
    ClScript::smMachine.mCurrentParamsSize = argumentWords;
    // Set only around the call, because runLatentCallerOn uses it to find the object whose wait it
    // cancels.
    ClScript::smMachine.mpLatentCaller = current;
    function(getNativeObject(current));
    ClScript::smMachine.mpLatentCaller = nullptr;
    return wordsSince(top);
}

void ClScript::runLatentCallerOn()
{
    // Does nothing outside a latent function call or when the caller is not waiting. Both steps
    // belong together: the flag ends the wait, and mbRunOn skips the suspension that follows the
    // call.
    ClObjHeader* header = ClScript::smMachine.mpLatentCaller;
    if (header && header->isWaiting())
    {
        header->setFlag(ClObjHeader::scWaiting, false);
        ClScript::smMachine.mbRunOn = true;
    }
}

// Acts on the calling object itself, so unlike callNativeMethod no argument word is spent on a
// target.
int ClScript::callLatentMethod(ClNativeMethodInterface* method, ClObjHeader* current, int argumentWords)
{
    const uint32_t top = R[REG_TOP];
    ClScript::smMachine.mCurrentParamsSize = argumentWords;
    if (ClScriptObj* object = getNativeObject(current))
    {
        (*method)(object);
    }
    return wordsSince(top);
}

int ClScript::callNativeAllocator(NativeAllocator allocator, int argumentWords)
{
    const uint32_t top = R[REG_TOP];
    ClScript::smMachine.mCurrentParamsSize = argumentWords;
    ClObjHeader* header = nullptr;
    getParam(header);
    ClScriptObj* object = nullptr;
    if (header)
    {
        const ClVTable* vt = reinterpret_cast<const ClVTable*>(QzScriptAt(header->mpVTable.get(), sizeof(ClVTable)));
        // Written before the allocator runs, so it already sees the initial state; a vtable
        // outside the image gives state 0.
        header->mCurrentState = vt ? vt->mInitialState.get() : 0;
        object = allocator(header);
    }
    // Pushed even when there was no header, so the script gets a success word either way.
    returnValue(object != nullptr);
    return wordsSince(top);
}

void ClScript::getParam(int& value)
{
    value = static_cast<int>(nextWord());
}

void ClScript::getParam(unsigned int& value)
{
    value = nextWord();
}

void ClScript::getParam(SYMBOL& value)
{
    value = static_cast<SYMBOL>(nextWord());
}

void ClScript::getParam(float& value)
{
    value = nextFloat();
}

void ClScript::getParam(bool& value)
{
    value = nextWord() != 0;
}

void ClScript::getParam(const char*& value)
{
    value = getStringFromId(static_cast<SYMBOL>(nextWord()));
}

void ClScript::getParam(ClVector3dPacked& value)
{
    value.x = nextFloat();
    value.y = nextFloat();
    value.z = nextFloat();
}

void ClScript::getParam(ClVector3d& value)
{
    value.x = nextFloat();
    value.y = nextFloat();
    value.z = nextFloat();
}

void ClScript::getParam(ClObjHeader*& value)
{
    value = ClScript::refToHeader(static_cast<int>(nextWord()));
}

void ClScript::getParam(ClScriptObj*& value)
{
    ClObjHeader* header = nullptr;
    getParam(header);
    value = nullptr;
    // A dynamic object that is not yet initialised still has its type symbol where the native
    // address will go, so it reads as null.
    if (!header || (header->isDynamic() && !header->isInitialized()))
    {
        return;
    }
    value = resolveWrapper(getNativeObject(header));
}

void ClScript::getParamByReference(int*& value)
{
    value = static_cast<int*>(refToPtr(static_cast<int>(nextWord())));
}

void ClScript::getParamByReference(ClScriptLink& link)
{
    const int ref = static_cast<int>(nextWord());
    void* record = nullptr;
    if (ClScript::smMachine.mImage.base() && ref != 0)
    {
        // The division drops a partial word towards zero, so 10 becomes 8 and -6 becomes -4. The
        // whole record must lie inside the image, otherwise the link is given null.
        record = QzScriptAt(R[REG_BASE] + static_cast<uint32_t>(ref / 4 * 4), sizeof(ClScriptData));
    }
    link.setScriptData(record);
}

int ClScript::getParamsLeft()
{
    // Counts words, not parameters: an unread vector counts as 3.
    return ClScript::smMachine.mCurrentParamsSize;
}

void ClScript::returnValue(int value)
{
    QzScriptPush(static_cast<uint32_t>(value));
}

void ClScript::returnValue(float value)
{
    pushFloat(value);
}

void ClScript::returnValue(bool value)
{
    QzScriptPush(value ? 1u : 0u);
}

void ClScript::returnValue(const ClVector3dPacked& value)
{
    // x goes first and so lies lowest, the order in which getParam reads a vector back.
    pushFloat(value.x);
    pushFloat(value.y);
    pushFloat(value.z);
}

void ClScript::returnValue(const ClVector3d& value)
{
    returnValue(ClVector3dPacked(value));
}

void ClScript::returnValue(ClObjHeader* header)
{
    QzScriptPush(refOf(header));
}

void ClScript::returnValue(ClScriptObj* object)
{
    QzScriptPush(object ? refOf(object->mpObjHeader) : 0);
}

void ClScript::pushParam(int value)
{
    QzScriptPush(static_cast<uint32_t>(value));
}

void ClScript::pushParam(float value)
{
    pushFloat(value);
}

void ClScript::pushParam(bool value)
{
    QzScriptPush(value ? 1u : 0u);
}

void ClScript::pushParam(const ClObjHeader* header)
{
    QzScriptPush(refOf(header));
}

// The number of words depends on the type, from none to four, so a count of parameters is not a
// count of argument words.
void ClScriptParam::push() const
{
    switch (mType)
    {
    case TYPE_INT:
        ClScript::pushParam(mValue.mInt);
        break;
    case TYPE_FLOAT:
        ClScript::pushParam(mValue.mFloat);
        break;
    case TYPE_BOOL:
        ClScript::pushParam(mValue.mBool);
        break;
    case TYPE_VECTOR3:
    case TYPE_VECTOR3D:
        for (int i = 0; i < 3; ++i)
        {
            ClScript::pushParam(mValue.maVec[i]);
        }
        break;
    case TYPE_VECTOR4:
    case TYPE_QUATERNION:
        for (int i = 0; i < 4; ++i)
        {
            ClScript::pushParam(mValue.maVec[i]);
        }
        break;
    case TYPE_OBJECT:
        // The cast selects the header overload; an untyped pointer would convert to bool and push
        // 1.
        ClScript::pushParam(static_cast<const ClObjHeader*>(mValue.mpObjHeader));
        break;
    default: // strings and unknown kinds push nothing
        break;
    }
}
