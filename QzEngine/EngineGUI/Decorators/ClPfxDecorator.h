#pragma once
#include <atomic>

#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"
#include "QzMath/ClVector3d.h"

// Plays a particle effect before the element and one after it while the
// element is active; the HUD's batch visitors queue them around each layer.
class ClPfxDecorator : public ClDecorator
{
public:
    // One effect, placed at a point of the display at a fixed view depth.
    class ClData
    {
    public:
        // False when no effect has the id; the effect then stays off.
        bool initialize();
        bool destroy();
        void draw() const;
        void tick(float machineDt, float gameDt, float alpha);
        void setId(unsigned int id);
        void setAlwaysAnimate(bool always) { mAlwaysAnimate = always; }
        // x and y in display fractions; the depth is the tick's.
        void setPosition(const ClVector3d& position) { mPosition.set(position.x, position.y, 0.0f); }
        bool isInitialized() const { return mInitialized; }
        unsigned int getId() const { return mId; }

    private:
        // Drawing queues the system's patterns, which changes them.
        mutable ClPfxSystem mSystem;
        unsigned int mId = 0;
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        bool mAlwaysAnimate = false;
        bool mInitialized = false;
        bool mIgnoreCameraMovement = false;
    };

    explicit ClPfxDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ~ClPfxDecorator() override;
    void activate() override;
    void deactivate() override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void setPrePfxType(unsigned int id) { mPre.setId(id); }
    void setPostPfxType(unsigned int id) { mPost.setId(id); }
    void setAlwaysAnimate(bool always)
    {
        mPre.setAlwaysAnimate(always);
        mPost.setAlwaysAnimate(always);
    }
    void queuePrePfx();
    void queuePostPfx();
    const ClData& getPre() const { return mPre; }
    const ClData& getPost() const { return mPost; }

    // Effects started and not yet destroyed, in every decorator; the HUD
    // draw leaves the particle queues alone while there are none.
    static int getLiveEffectCount() { return smLiveEffects.load(std::memory_order_relaxed); }

    static ClPfxDecorator* findInstance(InHudElement* element) { return QzFindElement<ClPfxDecorator>(element); }
    static const ClHashedString scType;

private:
    static inline std::atomic<int> smLiveEffects{0};

    ClData mPre;
    ClData mPost;
    ClVector3d mvOffset{0.0f, 0.0f, 0.0f};
};
