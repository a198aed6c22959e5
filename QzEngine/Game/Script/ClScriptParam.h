#pragma once

#include "QzMath/ClVector3d.h"

struct ClObjHeader;

// One typed argument of a script event sent from native code.
struct ClScriptParam
{
    enum eKind
    {
        TYPE_INT = 0,
        TYPE_FLOAT = 1,
        TYPE_BOOL = 2,
        TYPE_STRING = 3,
        TYPE_VECTOR3 = 4,
        TYPE_VECTOR3D = 5,
        TYPE_VECTOR4 = 6,
        TYPE_QUATERNION = 7,
        TYPE_OBJECT = 8,
    };

    // Trivial, so a parameter can travel through an event's variable arguments.
    ClScriptParam() = default;
    ClScriptParam(int value) : mType(TYPE_INT) { mValue.mInt = value; }
    ClScriptParam(float value) : mType(TYPE_FLOAT) { mValue.mFloat = value; }
    ClScriptParam(bool value) : mType(TYPE_BOOL) { mValue.mBool = value; }
    ClScriptParam(const ClVector3d& v) : mType(TYPE_VECTOR3D)
    {
        mValue.maVec[0] = v.x;
        mValue.maVec[1] = v.y;
        mValue.maVec[2] = v.z;
        mValue.maVec[3] = 0.0f;
    }
    ClScriptParam(ClObjHeader* header) : mType(TYPE_OBJECT) { mValue.mpObjHeader = header; }
    ClScriptParam(const ClObjHeader* header) : mType(TYPE_OBJECT)
    {
        mValue.mpObjHeader = const_cast<ClObjHeader*>(header);
    }

    // Pushes the value on the script stack, by kind.
    void push() const;

    int mType;
    union
    {
        int mInt;
        float mFloat;
        bool mBool;
        const char* mpString;
        float maVec[4];
        ClObjHeader* mpObjHeader;
    } mValue;
};
