#pragma once
#include <cstdint>

#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClTransformNode;

// Plays the rigid sub-object animations of one placed world instance (doors,
// lifts, drawbridges): poses one matrix per sub-object in the instance's
// transform node from the compressed keys, gives the animated box, and tells
// a handler "EndOfAnimation" when an animation ends or wraps.
class ClWorldAnimController
{
public:
    enum LoopingAnimMode : int
    {
        eLoop = 0,
        ePlayOnce = 1
    };
    enum AnimationState : int
    {
        ePlaying = 0,
        eFinished = 1,
        eStopped = 2
    };

    explicit ClWorldAnimController(int instanceIndex);

    void setTransformNode(ClTransformNode* node) { mpTransformNode = node; }
    void setMessageHandler(ClAttributeObj* handler) { mpMsgHandler = handler; }

    void startAnimation(const char* name, LoopingAnimMode mode);
    void stopAnimation();
    // Milliseconds: an animation starts where the one before it ends.
    int getAnimationStartTime(int index) const;
    int getAnimationEndTime(int index) const;
    void setAnimationToTime(int index, int milliseconds);
    // 1 with the instance's box at that time, 0 while its data is not loaded.
    int getBoundsAtTime(int index, int milliseconds, ClVector3d& minimum, ClVector3d& maximum) const;
    void setAnimationToEnd(int index, ClVector3d& minimum, ClVector3d& maximum);
    void setAnimationToStart(int index, ClVector3d& minimum, ClVector3d& maximum);
    void tick(float seconds);

    AnimationState getAnimationState() const { return mAnimationState; }
    float getCurrentAnimTime() const { return mCurrentAnimTime; }
    int getCurrentAnimIndex() const { return mCurrentAnimIndex; }

    // One track's key at a time, searching on from the cursor.
    static ClQuaternion findQuaternion(const ClWorld::ClCompressedAnimationTrack& track, uint32_t time,
                                       int32_t& cursor);
    static ClVector3d findTranslation(const ClWorld::ClCompressedAnimationTrack& track, uint32_t time, int32_t& cursor);

    float mCurrentAnimTime;
    int mCurrentAnimIndex;
    int32_t* mpCurrentQuatKeyIndex;
    int32_t* mpCurrentTransKeyIndex;
    LoopingAnimMode mMode;
    ClWorld::ClInstance* mpInstance;
    ClWorld::ClInstanceDefinition* mpInstanceDef;
    ClTransformNode* mpTransformNode;
    const ClWorld::ClAnimationHeader* mpAnimHeader;
    AnimationState mAnimationState;
    ClAttributeObj* mpMsgHandler;

private:
    bool instanceLoaded() const;
    int cursorCount() const;
    void resetCursors();
    void pose(int index, uint32_t time);
    void reportEnd();
};
