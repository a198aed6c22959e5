/*
 * Keeps the scene's lights in a fixed pool, animates them and selects the ones that matter to an
 * object. createLightObject moves a slot from the free list to the live list, tick advances its
 * fade or flicker, and killLight or freeLightObject sends it back. For drawing,
 * addSceneLightsToList copies the live lights into a caller's list, pushLightState and
 * popLightState narrow and restore it, and getNearestLightMask reduces it to a bit mask that
 * getMaskLights turns into directions and colours. All of it shares sData, so initialize must run
 * before any light is created.
 */
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

#include <algorithm>
#include <cmath>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzMathFunc.h"

using ClListElement = ClDynamicLightManager::ClListElement;

namespace
{
// Each pool slot is on exactly one of two lists, both linked through mpNext: the free list, or the
// doubly linked live list. mabLive tells which, and mNumLights is the length of the live list; the
// three must change together.
struct ClDynamicLightData
{
    ClListElement maPool[ClDynamicLightManager::scMaxLights];
    bool mabLive[ClDynamicLightManager::scMaxLights];
    ClListElement* mpFreeList;
    ClListElement* mpLiveHead;
    ClListElement* mpLiveTail;
    int mNumLights;
    ClEngineLight mSun;
    ClEngineLight mAmbient;
    ClEngineLight mUISun;
    ClEngineLight mUIAmbient;
    ClEngineLightProperties mSunProperties;
    ClEngineLightProperties mAmbientProperties;
    uint32_t mTickCount;
};
ClDynamicLightData sData;

// A NaN comes out as 0, because std::max keeps its first argument when the comparison fails.
float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

ClVector3d lerp(const ClVector3d& a, const ClVector3d& b, float f)
{
    return ClVector3d(f * b.x + (1.0f - f) * a.x, f * b.y + (1.0f - f) * a.y, f * b.z + (1.0f - f) * a.z);
}

// The range is tested before the array is read, so any integer may be passed.
bool isLive(int index)
{
    return index >= 0 && index < ClDynamicLightManager::scMaxLights && sData.mabLive[index];
}
} // namespace

// Restarts the light from its record, with the current, last and next values all at the minimum.
// mLightIndex is left alone: it belongs to the pool slot and must outlive each light that uses the
// slot.
void ClEngineLight::initialize(const ClEngineLightProperties* p)
{
    mType = p->mType;
    mPosition = p->mPosition;
    maMinColor = p->mMinColor;
    maMaxColor = p->mMaxColor;
    mMinRadius = p->mMinRadius;
    mMaxRadius = p->mMaxRadius;
    mFadeInTime = p->mFadeInTime;
    mFadeOutTime = p->mFadeOutTime;
    mPeriod = p->mPeriod;
    mLastColor = mCurColor = mNextColor = p->mMinColor;
    mLastRadius = mCurRadius = mNextRadius = p->mMinRadius;
    mCurTime = 0.0f;
    mState = p->mFadeInTime != 0.0f ? eStateFadingIn : eStateSteady;
}

// Grows the radius linearly up to mMinRadius: a minimum of 10 and a fade of 2 give 2.5 at time
// 0.5. The division relies on initialize choosing this state only for a nonzero fade-in time.
bool ClEngineLight::fadeInTick()
{
    if (mCurTime > mFadeInTime)
    {
        mState = eStateSteady;
        mCurRadius = mMinRadius;
        // Clearing the time lets a flickering light begin its first period from 0.
        mCurTime = 0.0f;
        return true;
    }
    mCurRadius = mMinRadius * mCurTime / mFadeInTime;
    return false;
}

// Returns true once the fade-out time has passed, which tells tick to free the slot.
bool ClEngineLight::fadeOutTick()
{
    if (mCurTime > mFadeOutTime)
    {
        return true;
    }
    mLastRadius = mCurRadius;
    mCurRadius *= mCurTime / mFadeOutTime;
    return false;
}

// Moves between random targets, one a period. When a period ends the old target becomes the
// starting point, so colour and radius do not jump. Since initialize sets both ends to the
// minimum, a light holds its minimum values for the whole first period.
void ClEngineLight::flickerStep()
{
    if (mCurTime > mPeriod)
    {
        mCurTime = 0.0f;
        mLastRadius = mNextRadius;
        mNextRadius = std::max(0.001f, mMinRadius + (mMaxRadius - mMinRadius) * QzRandf());
        mLastColor = mNextColor;
        mNextColor.x = clamp01(maMinColor.x + (maMaxColor.x - maMinColor.x) * QzRandf());
        mNextColor.y = clamp01(maMinColor.y + (maMaxColor.y - maMinColor.y) * QzRandf());
        mNextColor.z = clamp01(maMinColor.z + (maMaxColor.z - maMinColor.z) * QzRandf());
    }
    // A period of 0 jumps straight to the next values instead of dividing by it.
    const float f = mPeriod > 0.0f ? clamp01(mCurTime / mPeriod) : 1.0f;
    // A quarter of the way from radius 4 to 8 gives 0.25 x 8 + 0.75 x 4 = 5.
    mCurColor = lerp(mLastColor, mNextColor, f);
    mCurRadius = f * mNextRadius + (1.0f - f) * mLastRadius;
}

void ClDynamicLightManager::initialize()
{
    ClDevConsole::printf("ClDynamicLightManager: Initialize\n");
    // The interface's pair is never set here and stays all zero.
    const ClEngineLightProperties none;
    sData.mUISun.initialize(&none);
    sData.mUIAmbient.initialize(&none);
    sData.mpLiveHead = sData.mpLiveTail = nullptr;
    sData.mNumLights = 0;
    for (int i = 0; i < scMaxLights; ++i)
    {
        sData.maPool[i].mLight.initialize(&none);
        // This has to follow the light's initialize, and is the only place the index is set;
        // freeing and reusing a slot keep it.
        sData.maPool[i].mLight.mLightIndex = i;
        sData.mabLive[i] = false;
        // Chains the slots in index order, so the first lights created after this get 0, 1, 2 and
        // so on.
        sData.maPool[i].mpNext = i + 1 < scMaxLights ? &sData.maPool[i + 1] : nullptr;
        sData.maPool[i].mpPrev = nullptr;
    }
    sData.mpFreeList = &sData.maPool[0];
    ClEngineLightProperties sun;
    // setSunProperties scales this to unit length, about (0, -0.707, 0.707).
    sun.mPosition = ClVector3d(0.0f, -1.0f, 1.0f);
    sun.mType = ClEngineLightProperties::eTypeSun;
    // The minimum colour is the one the sun starts with, and tick does not visit the sun, so it is
    // not animated towards the maximum.
    sun.mMinColor = ClVector3d(0.5f, 0.5f, 0.5f);
    sun.mMaxColor = ClVector3d(1.0f, 1.0f, 1.0f);
    sun.mMinRadius = 100000.0f;
    setSunProperties(&sun);
    ClEngineLightProperties ambient;
    ambient.mType = ClEngineLightProperties::eTypeAmbient;
    ambient.mMaxColor = ClVector3d(1.0f, 1.0f, 1.0f);
    ambient.mMinRadius = 100000.0f;
    setAmbientProperties(&ambient);
}

// Advances only the lights on the live list. A steady point light needs no clock, while a
// flickering one counts time in each state. Types outside the four cases are left as they are.
void ClDynamicLightManager::tick(float dt)
{
    ++sData.mTickCount;
    for (ClListElement* element = sData.mpLiveHead; element;)
    {
        // Read before the light can be freed, because freeLightObject points mpNext into the free
        // list.
        ClListElement* next = element->mpNext;
        ClEngineLight& light = element->mLight;
        bool ended = false;
        switch (light.mType)
        {
        case ClEngineLightProperties::eTypePoint:
        case ClEngineLightProperties::eTypePoint2:
            if (light.mState != ClEngineLight::eStateSteady)
            {
                light.mCurTime += dt;
                if (light.mState == ClEngineLight::eStateFadingIn)
                {
                    light.fadeInTick();
                }
                ended = light.mState == ClEngineLight::eStateFadingOut && light.fadeOutTick();
            }
            break;
        case ClEngineLightProperties::eTypeFlicker:
        case ClEngineLightProperties::eTypeFlicker2:
            light.mCurTime += dt;
            if (light.mState == ClEngineLight::eStateSteady)
            {
                light.flickerStep();
            }
            else if (light.mState == ClEngineLight::eStateFadingIn)
            {
                light.fadeInTick();
            }
            // A flickering light that is fading out no longer flickers; only its radius is still
            // driven.
            ended = light.mState == ClEngineLight::eStateFadingOut && light.fadeOutTick();
            break;
        default:
            break;
        }
        if (ended)
        {
            freeLightObject(light.mLightIndex);
        }
        element = next;
    }
}

uint32_t ClDynamicLightManager::getTickCount()
{
    return sData.mTickCount;
}

int ClDynamicLightManager::createLightObject(const ClEngineLightProperties* properties)
{
    ClListElement* element = sData.mpFreeList;
    // An empty free list and a null record both give -1, before any list has been changed.
    if (!element || !properties)
    {
        return -1;
    }
    sData.mpFreeList = element->mpNext;
    element->mpNext = nullptr;
    // New lights join at the tail, so the live list stays in order of creation.
    element->mpPrev = sData.mpLiveTail;
    if (sData.mpLiveTail)
    {
        sData.mpLiveTail->mpNext = element;
    }
    else
    {
        sData.mpLiveHead = element;
    }
    sData.mpLiveTail = element;
    ++sData.mNumLights;
    // The slot's own index is the handle. A freed slot goes to the front of the free list and is
    // the next one handed out, so an index kept after its light has ended may name a different
    // light.
    const int index = element->mLight.mLightIndex;
    sData.mabLive[index] = true;
    element->mLight.initialize(properties);
    return index;
}

void ClDynamicLightManager::killLight(int index)
{
    if (!isLive(index))
    {
        ClDevConsole::printf("ClDynamicLightManager: {yWARNING}: kill of light %d, which is not live\n", index);
        return;
    }
    ClEngineLight& light = sData.maPool[index].mLight;
    // A light with a fade-out time stays live and counted until tick sees the fade end, so its
    // slot is not available at once. Killing it again during the fade restarts the time.
    if (light.mFadeOutTime > 0.0f)
    {
        light.mCurTime = 0.0f;
        light.mState = ClEngineLight::eStateFadingOut;
        return;
    }
    freeLightObject(index);
}

void ClDynamicLightManager::freeLightObject(int index)
{
    // A second free would put the slot on the free list twice and hand it out to two owners.
    if (!isLive(index))
    {
        ClDevConsole::printf("ClDynamicLightManager: {yWARNING}: free of light %d, which is not live\n", index);
        return;
    }
    // Each neighbour's link, or the list's head or tail where there is no neighbour, is made to
    // skip the element. For a sole light both ends become null. This must happen before mpNext is
    // reused for the free list.
    ClListElement* element = &sData.maPool[index];
    (element->mpPrev ? element->mpPrev->mpNext : sData.mpLiveHead) = element->mpNext;
    (element->mpNext ? element->mpNext->mpPrev : sData.mpLiveTail) = element->mpPrev;
    element->mpPrev = nullptr;
    element->mpNext = sData.mpFreeList;
    sData.mpFreeList = element;
    sData.mabLive[index] = false;
    --sData.mNumLights;
}

// The minimum colour changes along with the current one. A flickering light recomputes its current
// colour at its next step, so there the new minimum shows only in the targets picked later.
void ClDynamicLightManager::setLightColor(int index, float r, float g, float b)
{
    if (ClEngineLight* light = getEngineLight(index))
    {
        light->mCurColor = ClVector3d(clamp01(r), clamp01(g), clamp01(b));
        light->maMinColor = light->mCurColor;
    }
}

void ClDynamicLightManager::setLightRadius(int index, float radius)
{
    if (ClEngineLight* light = getEngineLight(index))
    {
        // The minimum must follow, since a fade-in grows towards mMinRadius and would otherwise
        // end at the old radius. Negative values become 0.
        light->mMinRadius = light->mCurRadius = std::max(0.0f, radius);
    }
}

void ClDynamicLightManager::setLightPosition(int index, const ClVector3d& position)
{
    if (ClEngineLight* light = getEngineLight(index))
    {
        light->mPosition = position;
    }
}

// Treats mPosition as a direction. The record is stored after scaling, so getSunProperties returns
// the unit vector too.
void ClDynamicLightManager::setSunProperties(ClEngineLightProperties* properties)
{
    const ClVector3d& p = properties->mPosition;
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Written as a negated test so that a NaN length is also turned away, before the division.
    if (!(length > 0.00001f))
    {
        return;
    }
    // p refers to the vector being replaced. The new one is complete before it is assigned, so all
    // three divisions use the old components.
    properties->mPosition = ClVector3d(p.x / length, p.y / length, p.z / length);
    sData.mSunProperties = *properties;
    sData.mSun.initialize(properties);
}

void ClDynamicLightManager::setAmbientProperties(const ClEngineLightProperties* properties)
{
    sData.mAmbientProperties = *properties;
    sData.mAmbient.initialize(properties);
}

const ClEngineLightProperties& ClDynamicLightManager::getSunProperties()
{
    return sData.mSunProperties;
}

const ClEngineLightProperties& ClDynamicLightManager::getAmbientProperties()
{
    return sData.mAmbientProperties;
}

ClEngineLight* ClDynamicLightManager::getSun()
{
    return &sData.mSun;
}

ClEngineLight* ClDynamicLightManager::getAmbient()
{
    return &sData.mAmbient;
}

ClEngineLight* ClDynamicLightManager::getUISun()
{
    return &sData.mUISun;
}

ClEngineLight* ClDynamicLightManager::getUIAmbient()
{
    return &sData.mUIAmbient;
}

// Checks the range only: a slot that is not live is returned as well, with whatever its last light
// left in it.
ClEngineLight* ClDynamicLightManager::getEngineLight(int index)
{
    return index >= 0 && index < scMaxLights ? &sData.maPool[index].mLight : nullptr;
}

int ClDynamicLightManager::getNumLights()
{
    return sData.mNumLights;
}

// Puts all nodes on the free chain and forgets the lights that were listed. It must run before the
// first addLight, which takes its nodes from mpFreeRoot.
void ClDynamicLightManager::ClEngineLightList::reset()
{
    mpListRoot = nullptr;
    for (int i = 0; i < scMaxLights; ++i)
    {
        maLightPool[i].mpNext = i + 1 < scMaxLights ? &maLightPool[i + 1] : nullptr;
        maLightPool[i].mpLight = nullptr;
    }
    mpFreeRoot = &maLightPool[0];
}

// Does not look for duplicates: a light added twice takes two nodes, and removeLight takes out one
// of them. Adding at the front reverses the order of the calls.
void ClDynamicLightManager::ClEngineLightList::addLight(ClListElement* light)
{
    Node* node = mpFreeRoot;
    if (!node)
    {
        return;
    }
    mpFreeRoot = node->mpNext;
    node->mpLight = light;
    node->mpNext = mpListRoot;
    mpListRoot = node;
}

void ClDynamicLightManager::ClEngineLightList::removeLight(ClListElement* light)
{
    // link points at the pointer that leads to the node, so the first node needs no case of its
    // own. A light that is not listed changes nothing.
    for (Node** link = &mpListRoot; *link; link = &(*link)->mpNext)
    {
        if ((*link)->mpLight == light)
        {
            Node* node = *link;
            *link = node->mpNext;
            node->mpLight = nullptr;
            node->mpNext = mpFreeRoot;
            mpFreeRoot = node;
            return;
        }
    }
}

void ClDynamicLightManager::ClNearestLights::initialize()
{
    mLightsReturned = 0;
    mpSun = getSun();
    mpAmbient = getAmbient();
    for (int i = 0; i < scMaxReturned; ++i)
    {
        mpOmniLights[i] = nullptr;
        mDistanceToLight[i] = 0.0f;
    }
}

// Fills up to three places, or `maximum` if that is smaller, in the order offered; the result is
// not sorted by distance. With 5, 9 and 7 stored, a light at 6 replaces the 9, and one at 8 is
// then dropped. On a tie the stored light stays.
void ClDynamicLightManager::ClNearestLights::addLight(const ClVector3d& position, ClEngineLight* light, int maximum)
{
    const ClVector3d d = light->mPosition - position;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (mLightsReturned < scMaxReturned && mLightsReturned < maximum)
    {
        mpOmniLights[mLightsReturned] = light;
        mDistanceToLight[mLightsReturned] = distance;
        ++mLightsReturned;
        return;
    }
    // Once full the farthest stored light gives way to a nearer one, so the
    // selection holds the nearest lights offered.
    int farthest = -1;
    for (int i = 0; i < mLightsReturned; ++i)
    {
        if (farthest < 0 || mDistanceToLight[i] > mDistanceToLight[farthest])
        {
            farthest = i;
        }
    }
    if (farthest >= 0 && mDistanceToLight[farthest] > distance)
    {
        mpOmniLights[farthest] = light;
        mDistanceToLight[farthest] = distance;
    }
}

// `out` needs room for `count` entries. Lights that add no colour at `at` are left out, so the
// result can be shorter than the mask's bits suggest.
int ClDynamicLightManager::getMaskLights(uint32_t mask, const ClVector3d& at, const ClMatrix& inverse, ClMaskLight* out,
                                         int count)
{
    int taken = 0;
    int written = 0;
    for (int bit = 0; bit < scMaxLights && taken < scMaxMaskLights && written < count; ++bit)
    {
        if (!(mask & (1u << bit)))
        {
            continue;
        }
        // Counted before the strength is known, so a light out of reach still uses up one of the
        // eight.
        ++taken;
        const ClEngineLight* light = getEngineLight(bit);
        const ClVector3d d = light->mPosition - at;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        const float r2 = light->mCurRadius * light->mCurRadius;
        // With radius 10 a light 5 away has strength 1 - 25 / 100 = 0.75. The radius test comes
        // first and keeps a radius of 0 from being divided by.
        const float strength = d2 > r2 || r2 <= 0.0f ? 0.0f : std::min(1.0f, std::max(0.0f, 1.0f - d2 / r2));
        const ClVector3d color = light->mCurColor * strength;
        if (color.x == 0.0f && color.y == 0.0f && color.z == 0.0f)
        {
            continue;
        }
        // The vector from the object-space origin to the light is its position there, so
        // normalising the transformed position gives the direction.
        ClVector3d direction = inverse.transform4x3(light->mPosition);
        normalize3d(direction);
        out[written++] = {direction, color};
    }
    return written;
}

int ClDynamicLightManager::getLightIndex(const ClListElement* light)
{
    return light ? light->mLight.mLightIndex : -1;
}

// Rebuilds the list from nothing. The live list is walked from oldest to newest and addLight
// inserts at the front, so the newest light ends up first.
void ClDynamicLightManager::addSceneLightsToList(ClEngineLightList* list)
{
    if (!list)
    {
        return;
    }
    list->reset();
    for (ClListElement* element = sData.mpLiveHead; element; element = element->mpNext)
    {
        list->addLight(element);
    }
}

// Tests the cube around each light's sphere, so a light that only reaches past a corner of the box
// may be kept. `saved` needs room for every light in the list, up to 32, and must go with the
// returned count to popLightState.
int ClDynamicLightManager::pushLightState(ClVector3d& minimum, ClVector3d& maximum, ClEngineLightList* list,
                                          ClListElement** saved)
{
    const float boxMin[3] = {minimum.x, minimum.y, minimum.z};
    const float boxMax[3] = {maximum.x, maximum.y, maximum.z};
    int count = 0;
    for (ClEngineLightList::Node* node = list->mpListRoot; node;)
    {
        // Read first, because removeLight moves the node to the free chain and overwrites its
        // mpNext.
        ClEngineLightList::Node* next = node->mpNext;
        const ClEngineLight& light = node->mpLight->mLight;
        const float r = light.mCurRadius;
        const float lightMin[3] = {light.mPosition.x - r, light.mPosition.y - r, light.mPosition.z - r};
        const float lightMax[3] = {light.mPosition.x + r, light.mPosition.y + r, light.mPosition.z + r};
        // For a box ending at x = 10 and a light at x = 14, radius 3 reaches only 11 and the light
        // is removed; radius 4 touches the box and it stays.
        if (!ABBIntersection(boxMin, boxMax, lightMin, lightMax))
        {
            saved[count++] = node->mpLight;
            list->removeLight(node->mpLight);
        }
        node = next;
    }
    return count;
}

// Puts back what the matching push removed, using the nodes that push released. The lights return
// at the front, so the set is restored but not its order.
void ClDynamicLightManager::popLightState(int count, ClListElement** saved, ClEngineLightList* list)
{
    for (int i = 0; i < count; ++i)
    {
        list->addLight(saved[i]);
    }
}

// Two boxes are apart as soon as their ranges are apart on one axis, so the first such axis
// settles it.
bool ClDynamicLightManager::ABBIntersection(const float* min1, const float* max1, const float* min2, const float* max2)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (min2[axis] > max1[axis] || min1[axis] > max2[axis])
        {
            return false;
        }
    }
    return true;
}

// Selects in one walk and builds the mask in a second, because the selection holds light pointers
// while getLightIndex needs the list element. Lights 2, 5 and 9 give 4 + 32 + 512 = 548. A null or
// empty list gives 0.
int ClDynamicLightManager::getNearestLightMask(const ClVector3d& position, const ClEngineLightList* lights)
{
    ClNearestLights nearest;
    nearest.initialize();
    for (const auto* node = lights ? lights->mpListRoot : nullptr; node; node = node->mpNext)
    {
        // The limit of 32 has no effect here, since a selection never holds more than
        // scMaxReturned lights.
        nearest.addLight(position, &node->mpLight->mLight, 32);
    }
    int mask = 0;
    for (const auto* node = lights ? lights->mpListRoot : nullptr; node; node = node->mpNext)
    {
        for (int i = 0; i < nearest.mLightsReturned; ++i)
        {
            const int index = getLightIndex(node->mpLight);
            if (nearest.mpOmniLights[i] == &node->mpLight->mLight && index >= 0 && index < 32)
            {
                mask |= 1 << index;
            }
        }
    }
    return mask;
}
