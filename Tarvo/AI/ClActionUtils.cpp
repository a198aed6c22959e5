#include "Tarvo/AI/ClActionUtils.h"

#include <climits>
#include <cstdlib>

#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

unsigned int ClActionUtils::parseAttackMask(const char* text)
{
    unsigned int mask = 0;
    if (!text)
    {
        return 0;
    }
    char buffer[256];
    int length = 0;
    for (; length < int(sizeof(buffer)) - 1 && text[length]; ++length)
    {
        buffer[length] = text[length];
    }
    buffer[length] = '\0';
    for (int at = 0; at < length;)
    {
        if (buffer[at] == ' ')
        {
            ++at;
            continue;
        }
        int end = at;
        while (end < length && buffer[end] != ' ')
        {
            ++end;
        }
        buffer[end] = '\0';
        const long value = std::strtol(buffer + at, nullptr, 10);
        const int number = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
        const unsigned int bit = static_cast<unsigned int>(number) & 63u;
        if (bit < 32)
        {
            mask |= 1u << bit;
        }
        at = end + 1;
    }
    return mask;
}

ClVector3d ClActionUtils::getProjectileTarget(ClAttributeObj* object)
{
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClMatrix m = static_cast<ClCharacterObj*>(object)->getHeadTarget();
        return {m._41, m._42, m._43};
    }
    if (object->isKindOf(&ClPropObj::msRTTI))
    {
        const ClMatrix m = static_cast<ClPropObj*>(object)->getProjectileTarget();
        return {m._41, m._42, m._43};
    }
    return object->mLocation.mPosition;
}
