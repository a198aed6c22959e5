#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"

namespace
{
void emitNothing(ClPfxPattern*, const void*, float)
{
}
bool tickNothing(ClPfxPattern*, const void*, float)
{
    return false;
}
bool killNothing(ClPfxPattern*, const void*, const ClPfxBasicParticle*)
{
    return false;
}

constexpr ClPfxFunction emit(uint16_t id)
{
    return {id, ClPfxFunction::EMIT, &emitNothing, nullptr, nullptr};
}
constexpr ClPfxFunction tick(uint16_t id)
{
    return {id, ClPfxFunction::TICK, nullptr, &tickNothing, nullptr};
}
constexpr ClPfxFunction kill(uint16_t id)
{
    return {id, ClPfxFunction::KILL, nullptr, nullptr, &killNothing};
}

// Ids 1014 and 2017 have no function.
const ClPfxFunction scaFunctions[ClPfxMachineFuncs::scNumFunctions] = {
    emit(1000), emit(1001), emit(1002), emit(1003), emit(1004), emit(1005), emit(1006), emit(1007),
    emit(1008), emit(1009), emit(1010), emit(1011), emit(1012), emit(1013), emit(1015), tick(2000),
    tick(2001), tick(2002), tick(2003), tick(2004), tick(2005), tick(2006), tick(2007), tick(2008),
    tick(2009), tick(2010), tick(2011), tick(2012), tick(2013), tick(2014), tick(2015), tick(2016),
    tick(2018), tick(2019), kill(3000), kill(3001), kill(3002), kill(3003),
};
} // namespace

const ClPfxFunction* ClPfxMachineFuncs::getFunction(ClPfxParams::PFX_TYPES id, unsigned int)
{
    for (const ClPfxFunction& function : scaFunctions)
    {
        if (function.mId == id)
        {
            return &function;
        }
    }
    return nullptr;
}

unsigned int ClPfxMachineFuncs::getIndex(const ClPfxFunction* function)
{
    return static_cast<unsigned int>(function - scaFunctions);
}

const ClPfxFunction* ClPfxMachineFuncs::getTable()
{
    return scaFunctions;
}
