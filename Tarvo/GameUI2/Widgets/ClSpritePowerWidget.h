#pragma once
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector2d.h"

class ClParentAnchor;
class ClPfxDecorator;
class ClPlayer;
class ClPlayerObj;
class ClTextWidget;
class ClTextureAsset;

// A player's three sprite slots as icons on a tilted ring, nearer icons
// larger: the selected slot turns to the front by the shortest way, wears a
// particle effect, and its power's title is written beside the ring.
class ClSpritePowerWidget : public ClImageWidget
{
public:
    enum eState
    {
        STATE_OFF = 0,
        STATE_ON = 1,
        STATE_ROTATING = 2,
        STATE_INIT = 3,
    };
    static constexpr int scSlotCount = 3;
    static constexpr int scPowerCount = 8;
    static constexpr float scTurnSpeed = 8.0f; // radians a second of game time
    static constexpr float scTurnThreshold = 0.002f;

    struct ClPowerIcon
    {
        ClVector2d mScreenPosition{0.0f, 0.0f};
        ClVector2d mRingPosition{0.0f, 0.0f};
        int mPowerIndex = -1;
        ClImageWidget* mpImage = nullptr;
        ClPfxDecorator* mpPfx = nullptr;
    };

    ClSpritePowerWidget();
    static ClSpritePowerWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClSpritePowerWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"spritepower"};

    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    virtual void setAnchorPosition(float x, float y);

    // "spritepowers" for 0, "spritepowers2" for 1, else null.
    static ClSpritePowerWidget* getByPlayerIndex(int index);
    // That ring comes back through On and turns once to its selection.
    static void forceUpdate(int playerIndex);

    void setPlayer(const ClPlayer* player) { mpPlayer = player; }
    const ClPlayer* getPlayer() const { return mpPlayer; }

    eState getState() const { return mState; }
    int getSelectedIndex() const { return mSelectedIndex; }
    float getAngleToTurn() const { return mAngleTimer; }
    const ClPowerIcon& getIcon(int slot) const { return mPowerIcons[slot]; }
    const ClVector2d& getRestPosition(int slot) const { return mPositions[slot]; }
    ClTextWidget* getText() const { return mpTextWidget; }
    // The angle still between the front and the selected icon; 0 with none.
    float getDistanceToRotate() const;

private:
    void setState(eState state);
    void enterState();
    void tickState(float dt);
    void exitState();
    bool resolvePlayerAttachment();
    void mirror();
    void pollCurrentPowerIndices();
    void initPlacementPositions(float start, float step);
    void xformRingToScreen(int slot);
    void updateIcon(int slot);
    void updateIcons();
    void updateText();
    void killAllPfx();
    void activateSelectedPfx();
    void tickDumbwaiter();

    ClMatrix mRingMatrix;
    ClVector2d mPositions[scSlotCount];
    ClPowerIcon mPowerIcons[scSlotCount];
    int mCurrentPowerIndices[scSlotCount] = {-1, -1, -1};
    unsigned int mPlayerIndex = 1;
    int mSelectedIndex = -1;
    int mPrevSelectedIndex = -1;
    float mAngleTimer = 0.0f;
    ClTextureAsset* mpPowerTexture[scPowerCount + 1] = {};
    ClTextWidget* mpTextWidget = nullptr;
    const ClPlayer* mpPlayer = nullptr;
    ClPlayerObj* mpPlayerObj = nullptr;
    eState mState = STATE_OFF;
    bool mbFirstRotatingFrame = false;
    bool mbCcwRotation = true;
    bool mbRefreshed = true;
    bool mbHidden = false;
    bool mbResolved = false;
};
