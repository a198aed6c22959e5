#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"

struct ClMatrix;

// The scene's lights: a pool of 32 point lights that fade in and out (two
// types also flicker), the sun and ambient light of the level, and the pair used
// for figures drawn in the interface. Advanced first in every frame.
class ClDynamicLightManager
{
public:
    static constexpr int scMaxLights = 32;

    struct ClListElement
    {
        ClEngineLight mLight;
        ClListElement* mpNext;
        ClListElement* mpPrev;
    };

    // The lights one draw may use, narrowed node by node while a draw tree is
    // walked (pushLightState / popLightState).
    struct ClEngineLightList
    {
        struct Node
        {
            Node* mpNext;
            ClListElement* mpLight;
        };
        void initialize() { reset(); }
        void reset();
        // To the front of the list; nothing when all 32 nodes are in use.
        void addLight(ClListElement* light);
        void removeLight(ClListElement* light);

        Node* mpListRoot;
        Node* mpFreeRoot;
        Node maLightPool[scMaxLights];
    };

    // The nearest lights of one object.
    struct ClNearestLights
    {
        static constexpr int scMaxReturned = 3;

        void initialize();
        void addLight(const ClVector3d& position, ClEngineLight* light, int maximum);

        int mLightsReturned;
        ClEngineLight* mpSun;
        ClEngineLight* mpAmbient;
        ClEngineLight* mpOmniLights[scMaxReturned];
        float mDistanceToLight[scMaxReturned];
    };

    static void initialize();
    static void tick(float dt);
    static uint32_t getTickCount();

    // The new light's index, or -1 when all 32 are live.
    static int createLightObject(const ClEngineLightProperties* properties);
    // Fades the light out when it has a fade-out time, else frees it.
    static void killLight(int index);
    // An index that names no live light is ignored with a log line.
    static void freeLightObject(int index);
    static void setLightColor(int index, float r, float g, float b);
    static void setLightRadius(int index, float radius);
    static void setLightPosition(int index, const ClVector3d& position);

    // A direction shorter than 0.00001 leaves the sun as it is; a longer one is
    // normalised in the caller's record.
    static void setSunProperties(ClEngineLightProperties* properties);
    static void setSunProperties(ClEngineLightProperties& properties) { setSunProperties(&properties); }
    static void setAmbientProperties(const ClEngineLightProperties* properties);
    static void setAmbientProperties(const ClEngineLightProperties& properties) { setAmbientProperties(&properties); }

    // The last records the sun and ambient were set from.
    static const ClEngineLightProperties& getSunProperties();
    static const ClEngineLightProperties& getAmbientProperties();
    static ClEngineLight* getSun();
    static ClEngineLight* getAmbient();
    static ClEngineLight* getUISun();
    static ClEngineLight* getUIAmbient();
    // The pool light with that index; null outside 0..31.
    static ClEngineLight* getEngineLight(int index);
    static int getNumLights();

    // A light of an object's mask as the object's renderer loads it: the
    // direction to it in the object's space and its colour faded by distance.
    struct ClMaskLight
    {
        ClVector3d mDirection;
        ClVector3d mColor;
    };
    static constexpr int scMaxMaskLights = 8;
    // Of the first eight lights of `mask` (index order), the first `count` that
    // reach `at` (strength 1 - d²/r²), with `inverse` bringing positions into
    // object space; how many were written.
    static int getMaskLights(uint32_t mask, const ClVector3d& at, const ClMatrix& inverse, ClMaskLight* out, int count);

    static void addSceneLightsToList(ClEngineLightList* list);
    // Removes the lights whose reach misses the box, saving them; their number.
    static int pushLightState(ClVector3d& minimum, ClVector3d& maximum, ClEngineLightList* list, ClListElement** saved);
    static void popLightState(int count, ClListElement** saved, ClEngineLightList* list);
    // The bits (light index) of the three lights of the list nearest the
    // position; an index of 32 or more sets no bit.
    static int getNearestLightMask(const ClVector3d& position, const ClEngineLightList* lights);
    // The pool slot (0 to 31) of a light of a list; -1 for none.
    static int getLightIndex(const ClListElement* light);
    // Touching boxes intersect.
    static bool ABBIntersection(const float* minimum1, const float* maximum1, const float* minimum2,
                                const float* maximum2);
};
