#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"

struct ClVector3d;

// The scene's dynamic lights: set up before each level load, advanced first in
// every frame.
class ClDynamicLightManager
{
public:
    static constexpr int scMaxLights = 32;
    struct ClListElement;

    // The lights that reach what is drawn: a list of at most 32 nodes.
    struct ClEngineLightList
    {
        struct Node
        {
            Node* mpNext;
            ClListElement* mpLight;
        };
        Node* mpListRoot;
        Node* mpFreeRoot;
        Node maLightPool[scMaxLights];

        // Empty, every node free in order.
        void initialize();
        void reset() { initialize(); }
    };

    // The live lights into a list, and around each drawn box the lights that
    // do not reach it taken out (into `saved`, their number returned) and put
    // back. Until the lights are built no light is live.
    static void addSceneLightsToList(ClEngineLightList* list);
    static int pushLightState(ClVector3d& minimum, ClVector3d& maximum, ClEngineLightList* list, ClListElement** saved);
    static void popLightState(int count, ClListElement** saved, ClEngineLightList* list);
    // The pool slot (0 to 31) of a light of a list.
    static int getLightIndex(const ClListElement* light);

    static void initialize();
    static void tick(float dt);
    static uint32_t getTickCount();
    static void setSunProperties(const ClEngineLightProperties& properties);
    static void setAmbientProperties(const ClEngineLightProperties& properties);
    static const ClEngineLightProperties& getSunProperties();
    static const ClEngineLightProperties& getAmbientProperties();
};
