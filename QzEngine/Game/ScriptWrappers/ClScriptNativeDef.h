#pragma once
#include <cstddef>
#include <utility>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMath/QzBE.h"

// The native's next parameter; natives read them in declared order.
template <typename T> T QzScriptParam()
{
    T value{};
    ClScript::getParam(value);
    return value;
}

// The next parameter when it is passed by reference: the script's variable,
// null for a null reference.
inline int* QzScriptHandleParam()
{
    int* handle = nullptr;
    ClScript::getParamByReference(handle);
    return handle;
}

// The handle a script variable holds; 0 for none and for a null reference.
inline int QzReadScriptHandle(const int* handle)
{
    return handle ? static_cast<int>(QzReadBE32(handle)) : 0;
}

// The next object parameter when it is a T, else null.
template <typename T> T* QzScriptKindParam()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    return object && object->isKindOf(&T::msRTTI) ? static_cast<T*>(object) : nullptr;
}

// One native of a family's registration table: its script name, how it is
// bound, its parameter words and its result. A family binds its table in
// order; an entry whose function is still to come is bound to a least
// native that reads its parameters, answers the kind's zero (or the entry's
// default) and records its call.
struct ClScriptNativeDef
{
    enum eKind
    {
        KIND_NATIVE = 0,
        KIND_LATENT = 1,
        KIND_ALLOCATOR = 2,
    };

    const char* mpName;
    eKind mKind;
    // One letter a parameter, in script order: i integer, u unsigned,
    // y symbol, f float, b bool, s string, v vector, h object header,
    // o script object, r integer by reference, l script link.
    const char* mpParams;
    // '-' none, or i, b, f, v, o (script object), h (object header).
    char mResult;
    ClScript::NativeFunc mpFunc = nullptr;
    ClScript::LatentFunc mpLatent = nullptr;
    ClScript::NativeAllocator mpAllocator = nullptr;
    // What a least native answers for an integer or float result.
    float mDefault = 0.0f;
};

// Reads every parameter of the entry in order and answers its default.
void QzRunLeastNative(const ClScriptNativeDef& def);
ClScriptObj* QzRunLeastAllocator(const ClScriptNativeDef& def);
// Binds one entry: its own function, else the least one given.
void QzBindNative(const ClScriptNativeDef& def, ClScript::NativeFunc leastFunc, ClScript::LatentFunc leastLatent,
                  ClScript::NativeAllocator leastAllocator);

// Host: sees every name as it is bound, in order (null to stop).
using QzNativeBindObserver = void (*)(const char* name, ClScriptNativeDef::eKind kind);
void QzSetNativeBindObserver(QzNativeBindObserver observer);

template <const ClScriptNativeDef* Table, std::size_t I>
void QzLeastNativeAt()
{
    QzRunLeastNative(Table[I]);
}

template <const ClScriptNativeDef* Table, std::size_t I>
void QzLeastLatentAt(ClScriptObj*)
{
    // The caller waits for a resume that only the real function arranges.
    QzRunLeastNative(Table[I]);
}

template <const ClScriptNativeDef* Table, std::size_t I>
ClScriptObj* QzLeastAllocatorAt(ClObjHeader*)
{
    return QzRunLeastAllocator(Table[I]);
}

template <const ClScriptNativeDef* Table, std::size_t... I>
void QzBindNativeTable(std::index_sequence<I...>)
{
    (QzBindNative(Table[I], &QzLeastNativeAt<Table, I>, &QzLeastLatentAt<Table, I>, &QzLeastAllocatorAt<Table, I>),
     ...);
}

// Binds a family's table, entry by entry in its order.
template <const ClScriptNativeDef* Table, std::size_t N>
void QzBindNatives()
{
    QzBindNativeTable<Table>(std::make_index_sequence<N>());
}
