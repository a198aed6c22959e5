#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"

class ClTextureAsset;
class ClWorldNode;
struct ClShaderInstance;
struct ClShaderPassItem;
struct ClShaderTex;

// Decals: 160 shader instances registered with the render queue and five
// decal records that fade out after their lifetime. Nothing adds or draws a
// decal on this console, so none ever becomes active by itself.
class ClDecal
{
public:
    static constexpr int scNumInstances = 160;
    static constexpr int scNumDecals = 5;

    struct decalType
    {
        bool mbActive;
        float mLifetime;
        float mFadeTime;
        float mAge;
        float mAlpha;
        ClVector3d mPosition;
        float mRadius;
    };

    // Builds and registers the instances; every record inactive.
    static void initialize();
    static void addDecal(ClVector3d* position, float radius, float lifetime, ClTextureAsset* texture, float fade);
    // Queues the active decals of a draw-tree node (none on this console).
    static void draw(ClWorldNode* node, int clipFlags);
    static void tick(float dt);
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
    static void preOpFn(ClShaderTex*) {}
    static void postOpFn(ClShaderTex*) {}

    static decalType& getDecal(int i);
    static int getNumActiveDecals();
    static ClShaderInstance* getInstance(int i);
};
