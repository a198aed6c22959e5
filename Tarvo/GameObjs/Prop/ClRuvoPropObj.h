#pragma once
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

class ClPropInstance;
class ClRuvoActor;
struct ClAnimTriggerData;

// A prop drawn and animated by a full figure actor made from its asset
// collection, without any character logic. Animation requests made between the
// action and the build tick wait for the next action tick. A "drawdata" asset
// in the collection only gives the collision mesh.
class ClRuvoPropObj : public ClPropObj
{
public:
    static const ClRTTI msRTTI;

    using ClDeferredAnimParams = ::ClDeferredAnimParams;

    ClRuvoPropObj();

    bool handleMessage(const ClMsg* msg) override;
    void reset() override;
    // The base's, then the draw volume is the figure's box.
    void activate() override;
    void setAssetCollection(SYMBOL collection) override;
    void draw(ClCamera& camera, int clipFlags) override;
    void tickAction(float dt) override;
    void tickBuild(float dt) override;
    // The prop stays as it is: its script decides what follows.
    void handleStruckAndDestroyedProp(const ClVector3d&, float) override;

    // The note-track triggers (launch, particle, particle on a bone); true.
    bool handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int animId);

    // The actor gives back what it registered and is forgotten.
    void releaseActor();
    // Nothing without a figure or with a negative id.
    void setAnim(int anim, int transitionTime, char cycleType, float timeFactor, bool looping,
                 unsigned int segmentMask);

    // Script methods: (name, collection, collision type) reset and initialise;
    // (id, transition, cycle type, time factor, looping) on every segment; the
    // script waits for the end of the animation; whether one plays.
    void sauRuvoPropInit();
    void sauSetAnim();
    void sauFinishAnim() { mScriptWaitingOnAnim = true; }
    void sauIsPlayingAnim();
    // Binds the methods in the loaded script image; nothing without one.
    static void registerScriptMethods();

    bool mIsPlayingAnim;
    bool mScriptWaitingOnAnim;
    ClRuvoActor* mpRuvoActor;
    ClPropInstance* mpCollisionInstance;
    bool mDeferAnimStarts;
    ClDeferredAnimParams mDeferredAnimParams;

private:
    void updateVisibility();
    void setUpCollision();
    void resumeWaitingScript();
};
