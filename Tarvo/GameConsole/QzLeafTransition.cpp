/*
 * Runs the falling leaves as a small state machine inside one manager object. The public functions
 * look the picture up first and then change the state under the lock; the tick takes the same lock
 * and acts on what it finds. INIT places the leaves and moves on to TRANSITION, which updates and
 * draws them all, while LINGER keeps only the drifting leaf going. The suspended flag is tested
 * before the state, so a suspended transition does nothing whatever its state.
 */
#include "Tarvo/GameConsole/QzLeafTransition.h"

#include "HostSdk/OS/OSMutex.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/GameConsole/ClLeaf.h"

namespace
{
using State = QzLeafTransition::TRANSITION_STATE;
// 201 leaves: 0 to 199 fall, and index 200 is the drifting one.
constexpr int scTotalLeaves = QzLeafTransition::scLeafCount + 1;
constexpr int scPictureCount = 4;

class ClLeafTransitionManager
{
public:
    ClLeafTransitionManager() { OSInitMutex(&mLock); }

    void tick(float dt);
    void setState(State state);
    void reset();
    // Looks the picture up; main thread only (the asset
    // repository is not the console thread's to read).
    void findTexture();
    void hostReset(ClTextureAsset* texture, uint32_t seed);

    State mState = QzLeafTransition::INACTIVE;
    ClLeaf maLeaves[scTotalLeaves];
    ClLeaf* mpLingerLeaf = &maLeaves[scTotalLeaves - 1];
    ClParentAnchor mapAnchors[scTotalLeaves];
    bool mbSuspended = true;
    bool mbInitialized = false;
    ClTextureAsset* mpTexture = nullptr;
    ClTextureAsset* mpHostTexture = nullptr;
    OSMutex mLock;

private:
    void initialize();
    void resetLocked();
    void setTexture(ClTextureAsset* texture);
};
ClLeafTransitionManager sManager;

// Holds the transition's lock for a scope.
class ClLeafLock
{
public:
    ClLeafLock() { OSLockMutex(&sManager.mLock); }
    ~ClLeafLock() { OSUnlockMutex(&sManager.mLock); }
    ClLeafLock(const ClLeafLock&) = delete;
    ClLeafLock& operator=(const ClLeafLock&) = delete;
};

// Called from tick with the lock held. Picture parts and anchors are set only the first time,
// while every pass through INIT gives the leaves new random places.
void ClLeafTransitionManager::initialize()
{
    maLeaves[0].setLeafType(ClLeaf::FIRST);
    maLeaves[QzLeafTransition::scLeafCount - 1].setLeafType(ClLeaf::LAST);
    if (!mbInitialized)
    {
        for (int i = 0; i < scTotalLeaves; ++i)
        {
            // The picture holds four leaves side by side, each a quarter of its width. Leaf 5
            // takes part 1, from u 0.25 to 0.5.
            const int picture = i == scTotalLeaves - 1 ? 0 : i % scPictureCount;
            maLeaves[i].setUpperLeftUV(0.25f * float(picture), 0.0f);
            maLeaves[i].setLowerRightUV(0.25f * float(picture + 1), 1.0f);
            maLeaves[i].setAnchor(&mapAnchors[i]);
        }
    }
    for (ClLeaf& leaf : maLeaves)
    {
        leaf.initializeRandom();
    }
    mbInitialized = true;
    mpLingerLeaf->setAsDrifting(true);
    mpLingerLeaf->initializeRandom();
    mState = QzLeafTransition::TRANSITION;
}

void ClLeafTransitionManager::tick(float dt)
{
    ClLeafLock lock;
    if (mbSuspended)
    {
        return;
    }
    switch (mState)
    {
    case QzLeafTransition::INIT:
        initialize();
        break;
    case QzLeafTransition::TRANSITION:
        // All leaves are moved before any is drawn, so the drawing runs without a break from the
        // first leaf, which opens the texture sharing, to the last, which closes it. The drifting
        // leaf comes after them in the array and is drawn once that run has ended.
        for (ClLeaf& leaf : maLeaves)
        {
            leaf.update(dt);
        }
        for (ClLeaf& leaf : maLeaves)
        {
            leaf.render();
        }
        break;
    case QzLeafTransition::LINGER:
        mpLingerLeaf->update(dt);
        mpLingerLeaf->render();
        break;
    case QzLeafTransition::DONE:
        resetLocked();
        break;
    default:
        break;
    }
}

// The caller must already hold the lock. An INACTIVE transition stays so, which lets
// resetTransition be called at any time without starting the leaves; any other state begins again
// at INIT.
void ClLeafTransitionManager::resetLocked()
{
    if (mState != QzLeafTransition::INACTIVE)
    {
        mbSuspended = false;
        mState = QzLeafTransition::INIT;
    }
}

void ClLeafTransitionManager::reset()
{
    ClLeafLock lock;
    resetLocked();
}

void ClLeafTransitionManager::setState(State state)
{
    ClLeafLock lock;
    mState = state;
    switch (state)
    {
    case QzLeafTransition::INIT:
    case QzLeafTransition::TRANSITION:
    case QzLeafTransition::LINGER:
        mbSuspended = false;
        break;
    // DONE does not last: resetLocked turns it into INIT and lifts the suspension, so getState
    // reports INIT afterwards.
    case QzLeafTransition::DONE:
        mbSuspended = true;
        resetLocked();
        break;
    // reset does not lead out of this state; it takes another setState.
    case QzLeafTransition::INACTIVE:
        mbSuspended = true;
        break;
    default:
        break;
    }
}

void ClLeafTransitionManager::setTexture(ClTextureAsset* texture)
{
    mpTexture = texture;
    for (ClLeaf& leaf : maLeaves)
    {
        leaf.setTextureAsset(texture);
    }
}

void ClLeafTransitionManager::findTexture()
{
    // Looked up at every change, so that an unloaded picture is never drawn.
    auto* texture =
        mpHostTexture
            ? mpHostTexture
            : dynamic_cast<ClTextureAsset*>(QzAssetRepository::getAsset(QzMakeSymbol(QzLeafTransition::scTextureName)));
    // tick never writes mpTexture, so the comparison needs no lock. The change itself does, as it
    // touches every leaf while the console thread may be drawing them. A missing asset, or one
    // that is not a texture, gives null, and the leaves then draw nothing.
    if (texture != mpTexture)
    {
        ClLeafLock lock;
        setTexture(texture);
    }
}

void ClLeafTransitionManager::hostReset(ClTextureAsset* texture, uint32_t seed)
{
    ClLeafLock lock;
    mpHostTexture = texture;
    setTexture(texture);
    ClLeaf::setRandomSeed(seed);
    // Makes the next INIT set picture parts and anchors again.
    mbInitialized = false;
    mbSuspended = true;
    mState = QzLeafTransition::INACTIVE;
}
} // namespace

void QzLeafTransition::initialize()
{
    // Scales the random number to an integer seed: 0.5 becomes 1073741824. It is drawn before the
    // lock is taken, so the lock covers only the store.
    const uint32_t seed = uint32_t(QzRandf() * 2147483648.0f);
    {
        ClLeafLock lock;
        ClLeaf::setRandomSeed(seed);
    }
    sManager.findTexture();
}

void QzLeafTransition::resetTransition()
{
    sManager.findTexture();
    sManager.reset();
}

void QzLeafTransition::setState(TRANSITION_STATE state)
{
    // The picture goes first so that the first tick in the new state already has it. The two calls
    // lock separately, and a tick between them draws the old state with the new picture.
    sManager.findTexture();
    sManager.setState(state);
}

QzLeafTransition::TRANSITION_STATE QzLeafTransition::getState()
{
    ClLeafLock lock;
    return sManager.mState;
}

bool QzLeafTransition::isSuspended()
{
    ClLeafLock lock;
    return sManager.mbSuspended;
}

bool QzLeafTransition::isInitialized()
{
    ClLeafLock lock;
    return sManager.mbInitialized;
}

ClTextureAsset* QzLeafTransition::getTexture()
{
    ClLeafLock lock;
    return sManager.mpTexture;
}

ClLeaf* QzLeafTransition::getLeaf(int index)
{
    // Index 200 gives the drifting leaf; -1 and 201 give null. The lock does not cover what the
    // caller then does with the leaf.
    return index >= 0 && index < scTotalLeaves ? &sManager.maLeaves[index] : nullptr;
}

void QzLeafTransition::hostReset(ClTextureAsset* texture, uint32_t seed)
{
    sManager.hostReset(texture, seed);
}

void QzRenderLeafTransition(float dt)
{
    sManager.tick(dt);
}
