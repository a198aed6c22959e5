#pragma once
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/GameMsg/ClMsgGame.h"

// An object that keeps every message it is sent (kind, and the fields of a
// struck-by-weapon record) and answers as the test tells it. Final, so a test
// may own it.
class MessageRecorder final : public ClAttributeObj
{
public:
    struct Entry
    {
        int mKind;
        ClMsgStruckByWeapon mStruckByWeapon; // the fields when it is one
        ClMsgStruckByProjectile mStruckByProjectile;
    };

    bool handleMessage(const ClMsg* msg) override
    {
        Entry entry{msg->mType, {}, {}};
        if (msg->mType == MSG_STRUCK_BY_WEAPON)
        {
            entry.mStruckByWeapon = *static_cast<const ClMsgStruckByWeapon*>(msg);
        }
        if (msg->mType == MSG_STRUCK_BY_PROJECTILE)
        {
            entry.mStruckByProjectile = *static_cast<const ClMsgStruckByProjectile*>(msg);
        }
        mEntries.push_back(entry);
        return mAnswer;
    }

    int count(int kind) const
    {
        int n = 0;
        for (const Entry& e : mEntries)
        {
            n += e.mKind == kind;
        }
        return n;
    }

    std::vector<Entry> mEntries;
    bool mAnswer = true;
};
