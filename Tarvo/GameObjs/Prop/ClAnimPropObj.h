#pragma once
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

class ClPropInstance;
class ClRuvoSkeleton;
class ClMsgRuvoClient;

// A prop asset whose objects ride the bones of an animation skeleton built
// from the collection's "anim" list: scripts and cinematics play its
// animations, its triggers come back to it as kind-2 messages (end of an
// animation, sounds, the shared note-track triggers). Requests made between
// the action and the build tick wait for the next action tick.
class ClAnimPropObj : public ClPropObj, public IRuvoTriggerCallback
{
public:
    static const ClRTTI msRTTI;

    ClAnimPropObj();

    bool handleMessage(const ClMsg* msg) override;
    void reset() override;
    void activate() override;
    void setAssetCollection(SYMBOL collection) override;
    void setIlluminationTargets(float ceiling, float floor, float speed) override;
    void draw(ClCamera& camera, int flags) override;
    void tickAction(float dt) override;
    void tickBuild(float dt) override;
    // Destroyed: only collision and targeting end; it keeps being drawn and animated.
    void handleStruckAndDestroyedProp(const ClVector3d&, float) override;
    void handleAnimTrigger(unsigned int anim, unsigned int segmentMask, TriggerType type,
                           const ClAnimTriggerData* data, unsigned int bone, ClVector3d footPosition, int bank,
                           int cue, int) override;

    // The base's; without a valid record box the box is the prop data's.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType);
    // A time factor of exactly ±1 plays the animation in its set's length;
    // a transition time of -1 is the set's own.
    void setAnim(int anim, int transitionTime, char cycleType, float timeFactor, bool looping,
                 unsigned int segmentMask);
    // -1 takes the colour from the ground again.
    void setFixedModulationColor(int colour);
    bool handleRuvoMsg(const ClMsgRuvoClient* msg);

    // Name and collection strings, collision type.
    void sauAnimPropInit();
    // Animation, transition time, cycle type, time factor, looping.
    void sauSetAnim();
    void sauFinishAnim() { mScriptWaitingOnAnim = true; }
    void sauIsPlayingAnim();
    static void registerScriptMethods();

    bool mIsPlayingAnim;
    bool mScriptWaitingOnAnim;
    int mFixedModulationColor;
    ClPropInstance* mpPropInstance;
    ClRuvoSkeleton* mpRuvoSkeleton;
    int mNumSubObjs;
    ClMatrix* mpSubObjMatrices;
    bool mDeferAnimStarts;
    ClDeferredAnimParams mDeferredAnimParams;

private:
    void resumeWaitingScript();
    void updateVisibility();
};
