// The particle machine's function table: each id with the size it reads and
// its function, the kill tests, and the first values of a new particle. The
// functions live by family in ClPfxMachineFuncsEmit.cpp, ClPfxMachineFuncsMove.cpp
// and ClPfxMachineFuncsChains.cpp, declared in ClPfxMachineFuncsInternal.h.
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncsInternal.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

using namespace QzPfxMachine;

namespace
{
// ---- kill tests: the pattern tick makes the same comparisons by id ----

bool killAge(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    const float threshold = QzPfxParam(container, 8);
    return p->mAge > threshold || p->mAge > p->mLifespan;
}

bool killAlpha(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    return p->mAlpha < QzPfxParam(container, 8);
}

bool killScale(ClPfxPattern*, const void* container, const ClPfxBasicParticle* p)
{
    return p->mSize < QzPfxParam(container, 8);
}

constexpr ClPfxFunction emit(uint16_t id, uint16_t size, ClPfxFunction::EmitFunc function)
{
    return {id, ClPfxFunction::EMIT, size, function, nullptr, nullptr};
}
constexpr ClPfxFunction tick(uint16_t id, uint16_t size, ClPfxFunction::TickFunc function)
{
    return {id, ClPfxFunction::TICK, size, nullptr, function, nullptr};
}
constexpr ClPfxFunction kill(uint16_t id, ClPfxFunction::KillFunc function)
{
    return {id, ClPfxFunction::KILL, sizeof(ClPfxKillParam), nullptr, nullptr, function};
}

// Ids 1014 and 2017 have no function. The sizes are those each function
// reads; the functions that do nothing yet read only the head.
const ClPfxFunction scaFunctions[ClPfxMachineFuncs::scNumFunctions] = {
    emit(1000, 56, &emitAs<emitFountainKind, FOUNTAIN_OFFSET_VELOCITY>),
    emit(1001, 52, &emitCircle),
    emit(1002, 84, &emitEllipsoid),
    emit(1003, 60, &emitAs<emitChain, false>), // a trail
    emit(1004, 108, &emitAs<emitOriented, ORIENTED_GEOMETRY>),
    emit(1005, 136, &emitLightning), // its colour factors are read by the bolt renderer
    emit(1006, 60, &emitLineSequence),
    emit(1007, 144, &emitAs<emitOriented, ORIENTED_QUAD>), // its quad size and pivot are read by the quad renderer
    emit(1008, 8, &emitAs<emitFountainKind, FOUNTAIN_NOTHING>),
    emit(1009, 32, &emitAs<emitFountainKind, FOUNTAIN_VELOCITY>),
    emit(1010, 132, &emitAs<emitOriented, ORIENTED_RING_QUAD>),
    emit(1011, 156, &emitAs<emitOriented, ORIENTED_FACING_QUAD>),
    emit(1012, 84, &emitAs<emitChain, true>), // a flame
    emit(1013, 84, &emitFire),
    emit(1015, 56, &emitCircleExpanding),
    tick(2000, 40, &tickGravity),
    tick(2001, 16, &tickScale),
    tick(2002, 16, &tickAlpha),
    tick(2003, 68, &tickGeneral),
    tick(2004, 20, &tickGravityTrail),
    tick(2005, 20, &tickGravityGeometry),
    tick(2006, 36, &tickLightning),
    tick(2007, 20, &tickGravityQuad),
    tick(2008, 8, &tickGravityNoChange),
    tick(2009, 12, &tickGravityZGrav),
    tick(2010, 100, &tickGeneralGravity),
    tick(2011, 68, &tickGeneralGravityNoChange),
    tick(2012, 72, &tickGeneralGravityZGrav),
    tick(2013, 40, &tickFlame),
    tick(2014, 28, &tickFlameJet),
    tick(2015, 32, &tickFire),
    tick(2016, 8, &tickCollision),
    tick(2018, 12, &tickRotate),
    tick(2019, 100, &tickGeneralBillboard),
    kill(3000, &killAge),
    kill(3001, &killAlpha),
    kill(3002, &killScale),
    kill(3003, &killAlpha),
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

ClPfxBasicParticle* ClPfxMachineFuncs::initializeParticle(ClPfxPattern* pattern, ClPfxBasicParticle* element, float age)
{
    if (!element)
    {
        return nullptr;
    }
    element->mpNext = pattern->mpPfxElement;
    pattern->mpPfxElement = element;
    ++pattern->mNumParticles;
    const ClPfxPatternParams& params = paramsOf(pattern);
    const float minSize = params.mMinSize.get();
    element->mSize = minSize + (params.mMaxSize.get() - minSize) * QzRandf();
    element->mBaseSize = element->mSize;
    const float r = QzRandf();
    float channels[4];
    for (unsigned int c = 0; c < 4; ++c)
    {
        const float lo = params.maMinColor[c] / 255.0f;
        channels[c] = lo + (params.maMaxColor[c] / 255.0f - lo) * r;
    }
    element->mColor = {channels[0], channels[1], channels[2]};
    element->mAlpha = channels[3];
    element->mBaseAlpha = channels[3];
    element->mAge = age;
    const float minLife = params.mMinLifespan.get();
    element->mLifespan = minLife + (params.mMaxLifespan.get() - minLife) * QzRandf();
    return element;
}
