/*
 * Binds table entries to the script system and supplies the fallback behaviour for entries without
 * a function. QzBindNative reports the name to the observer, then registers the entry's own
 * function or the fallback it was handed. A fallback ends in QzRunLeastNative or
 * QzRunLeastAllocator, which consume the parameters, give a default result and record the call.
 */
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"

#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClVector3d.h"

namespace
{
// Shared by all families; it sees only the binds made after it is set.
QzNativeBindObserver sgpObserver = nullptr;

void readParams(const char* params)
{
    // A null parameter list counts as an empty one. The values are dropped: the reads matter
    // because each one moves on to the next parameter.
    for (const char* p = params ? params : ""; *p; ++p)
    {
        switch (*p)
        {
        case 'u':
        {
            unsigned int v = 0;
            ClScript::getParam(v);
            break;
        }
        case 'y':
        {
            SYMBOL v = SYMBOL_NULL;
            ClScript::getParam(v);
            break;
        }
        case 'f':
        {
            float v = 0.0f;
            ClScript::getParam(v);
            break;
        }
        case 'b':
        {
            bool v = false;
            ClScript::getParam(v);
            break;
        }
        case 's':
        {
            const char* v = nullptr;
            ClScript::getParam(v);
            break;
        }
        case 'v':
        {
            ClVector3d v;
            ClScript::getParam(v);
            break;
        }
        case 'h':
        {
            ClObjHeader* v = nullptr;
            ClScript::getParam(v);
            break;
        }
        case 'o':
        {
            ClScriptObj* v = nullptr;
            ClScript::getParam(v);
            break;
        }
        case 'r':
        {
            int* v = nullptr;
            ClScript::getParamByReference(v);
            break;
        }
        case 'l':
        {
            ClScriptLink v;
            ClScript::getParamByReference(v);
            break;
        }
        // Covers 'i', and also reads an unknown letter as an integer.
        default:
        {
            int v = 0;
            ClScript::getParam(v);
            break;
        }
        }
    }
}
} // namespace

void QzRunLeastNative(const ClScriptNativeDef& def)
{
    readParams(def.mpParams);
    switch (def.mResult)
    {
    case 'i':
        // The cast cuts off the fraction, so a default of 2.9 answers 2.
        ClScript::returnValue(static_cast<int>(def.mDefault));
        break;
    case 'b':
        ClScript::returnValue(false);
        break;
    case 'f':
        ClScript::returnValue(def.mDefault);
        break;
    case 'v':
        ClScript::returnValue(ClVector3d(0.0f, 0.0f, 0.0f));
        break;
    case 'o':
        ClScript::returnValue(static_cast<ClScriptObj*>(nullptr));
        break;
    case 'h':
        ClScript::returnValue(static_cast<ClObjHeader*>(nullptr));
        break;
    // '-' lands here and returns nothing to the script.
    default:
        break;
    }
    QzCallLog::record(def.mpName);
}

ClScriptObj* QzRunLeastAllocator(const ClScriptNativeDef& def)
{
    readParams(def.mpParams);
    QzCallLog::record(def.mpName);
    return nullptr;
}

void QzBindNative(const ClScriptNativeDef& def, ClScript::NativeFunc leastFunc, ClScript::LatentFunc leastLatent,
                  ClScript::NativeAllocator leastAllocator)
{
    // The observer runs before the registration, so it sees the name first.
    if (sgpObserver)
    {
        sgpObserver(def.mpName, def.mKind);
    }
    switch (def.mKind)
    {
    case ClScriptNativeDef::KIND_LATENT:
        // Only the function field that belongs to the kind is looked at; an mpFunc set on a latent
        // entry would be ignored.
        ClScript::regLatentFunc(def.mpName, def.mpLatent ? def.mpLatent : leastLatent);
        break;
    case ClScriptNativeDef::KIND_ALLOCATOR:
        ClScript::regNativeAllocator(def.mpName, def.mpAllocator ? def.mpAllocator : leastAllocator);
        break;
    default:
        ClScript::regNativeFunc(def.mpName, def.mpFunc ? def.mpFunc : leastFunc);
        break;
    }
}

void QzSetNativeBindObserver(QzNativeBindObserver observer)
{
    sgpObserver = observer;
}
