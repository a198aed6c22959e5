#pragma once
// Element, anchor and action factories over a little fixed memory, which can
// also refuse every request.
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClHudActionFactory.h"
#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"
#include "QzEngine/EngineGUI/ClHudElementFactory.h"

// Memory for a handful of objects, or none.
template <typename Base, unsigned int Bytes> class ClTestFactory : public Base
{
public:
    void* malloc(unsigned int size) override
    {
        if (mbRefuse || mUsed + size > sizeof(maMemory))
        {
            return nullptr;
        }
        void* memory = maMemory + mUsed;
        mUsed += (size + 15) & ~15u;
        return memory;
    }
    bool mbRefuse = false;

private:
    alignas(16) unsigned char maMemory[Bytes];
    unsigned int mUsed = 0;
};

using ClTestElementFactory = ClTestFactory<ClHudElementFactory, 32768>;
using ClTestAnchorFactory = ClTestFactory<ClHudAnchorFactory, 1024>;
using ClTestActionFactory = ClTestFactory<ClHudActionFactory, 2048>;
