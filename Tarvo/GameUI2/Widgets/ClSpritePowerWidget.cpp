/*
 * Shows a player's sprite powers as icons on a tilted ring and turns the selected one to the
 * front. Each tick looks up the player's character, polls the inventory for the selected slot and
 * the slot powers, then runs a state machine: off hides the ring, on refreshes icons and title,
 * rotating turns the icons, and init chooses between off and on. State changes go through
 * setState, which runs the exit and entry work. The previous selection is stored after the state
 * has ticked, so a change can be seen for one tick.
 */
#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scTiltX = 0.6981317f;       // 40 degrees
constexpr float scTiltY = 0.9599311f;       // 55 degrees
// Slots are laid out from the point at 180 degrees, so this start and step rest them at 165, 285
// and 45 degrees.
constexpr float scRestStart = -0.2617994f;  // -15 degrees
constexpr float scRestStep = 2.0943952f;    // 120 degrees
// With the step negated this gives 15, -105 and -225 degrees, the left-right mirror images of 165,
// 285 and 45.
constexpr float scMirrorStart = 3.4033921f; // 195 degrees
constexpr float scRingRadius = 0.6f;
const ClColor scRingColour = {{{255, 255, 255, 128}}};
const ClColor scIconColour = {{{255, 255, 255, 140}}};

ClAiConstantId sDumbwaiterInput{ClAiConstants::eInputs, "INP_DUMBWAITER_MINIGAME"};

void rotate(ClVector2d& p, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    p = ClVector2d(p.x * c - p.y * s, p.x * s + p.y * c);
}

// A zero vector comes back unchanged, which avoids dividing by zero.
ClVector2d normalised(const ClVector2d& p)
{
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 0.0f ? ClVector2d(p.x / length, p.y / length) : p;
}

// Null when there is no player, no character, or a character that is not a ClPlayerObj; the kind
// check is what makes the static_cast valid.
ClPlayerObj* characterOf(const ClPlayer* player)
{
    ClCharacterObj* character = player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr;
    return character && character->isKindOf(&ClPlayerObj::msRTTI) ? static_cast<ClPlayerObj*>(character) : nullptr;
}

// The unfocused player index set for a text's input glyphs, restored after.
class ClPlayerGlyphs
{
public:
    explicit ClPlayerGlyphs(unsigned int player) : mPrevious(QzHudManagement::setUnfocusedPlayerIndex(player)) {}
    ~ClPlayerGlyphs() { QzHudManagement::setUnfocusedPlayerIndex(mPrevious); }

private:
    unsigned int mPrevious;
};
} // namespace

ClSpritePowerWidget::ClSpritePowerWidget()
{
    setTexture(this, "SPRing");
    setHeight(0.102f);
    setKeepAspectRatio(true);
    setColor(scRingColour);
    setAnchor(anchor(1.0f, 0.0f, 0.91f, 0.12f));

    // The text is anchored relative to the ring but not added to it as a child, so tick and draw
    // call it explicitly.
    mpTextWidget = widget<ClTextWidget>(elements().createTextWidget());
    ClRelativeAnchor* textAnchor =
        ClGameHudAnchorFactory::instance().createRelativeAnchor(1.0f, -0.1f, 1.15f, 1.0f, this);
    if (mpTextWidget && textAnchor)
    {
        mpTextWidget->setString("");
        mpTextWidget->setStyle(style("Hud"));
        mpTextWidget->setJustification(ClTextLayout::JUSTIFY_RIGHT);
        mpTextWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        mpTextWidget->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        mpTextWidget->setVisible(true);
        mpTextWidget->setAnchor(textAnchor);
    }

    mRingMatrix.loadIdentity();
    mRingMatrix.rotate(scTiltX, scTiltY, 0.0f);
    initPlacementPositions(scRestStart, scRestStep);

    InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    // Textures are indexed by power ID, which starts at 1, so entry 0 stays null. Without a
    // retriever no texture is loaded and the ring gets no icons.
    for (int id = 1; id <= scPowerCount && retriever; ++id)
    {
        const ClSpritePowerRecord* power = ClSpritePowerDB::instance().getRecordByID(unsigned(id));
        if (!power)
        {
            continue;
        }
        // A missing record is only skipped, but a record without a texture ends the loading and
        // leaves the later entries null.
        if (power->getTextureSymbol() == SYMBOL_NULL)
        {
            break;
        }
        mpPowerTexture[id] = retriever->getTexture(power->getTextureSymbol());
    }
    for (int i = 0; i < scSlotCount; ++i)
    {
        ClPowerIcon& icon = mPowerIcons[i];
        // Slot i starts with the texture of power i + 1 as a placeholder until updateIcon sets the
        // real one. A slot with no placeholder gets neither image nor effect, so later code checks
        // both for null.
        if (!mpPowerTexture[i + 1])
        {
            continue;
        }
        icon.mPowerIndex = -1;
        icon.mRingPosition = mPositions[i];
        icon.mScreenPosition = mPositions[i];
        icon.mpImage = widget<ClImageWidget>(elements().createImageWidget());
        if (icon.mpImage)
        {
            icon.mpImage->setTextureAsset(mpPowerTexture[i + 1]);
            icon.mpImage->setKeepAspectRatio(true);
            icon.mpImage->setColor(scIconColour);
            icon.mpImage->setVisible(false);
        }
        // The image must be placed before xformRingToScreen runs, because that method moves it
        // through its anchor.
        add(this, icon.mpImage, 0.5f, 0.5f, mPositions[i].x, mPositions[i].y);
        icon.mpPfx = widget<ClPfxDecorator>(elements().createPfxDecorator(icon.mpImage));
        xformRingToScreen(i);
    }
    setState(STATE_OFF);
}

ClSpritePowerWidget* ClSpritePowerWidget::getByPlayerIndex(int index)
{
    const char* name = index == 0 ? "spritepowers" : index == 1 ? "spritepowers2" : nullptr;
    return name ? QzHudManagement::getNamedElement<ClSpritePowerWidget>(ClHashedString(name)) : nullptr;
}

void ClSpritePowerWidget::forceUpdate(int playerIndex)
{
    if (ClSpritePowerWidget* ring = getByPlayerIndex(playerIndex))
    {
        ring->setState(STATE_OFF);
        ring->mbRefreshed = true;
    }
}

// Does nothing unless the ring's own anchor is a ClParentAnchor.
void ClSpritePowerWidget::setAnchorPosition(float x, float y)
{
    if (ClParentAnchor* own = ClParentAnchor::dynamicCast(getAnchor()))
    {
        own->setParentXPos(x);
        own->setParentYPos(y);
        resetPosition();
    }
}

// Fills the rest positions, with slot 0's serving as the front that selected icons turn to. The
// icons' live ring positions are separate and take these values on entering STATE_OFF.
void ClSpritePowerWidget::initPlacementPositions(float start, float step)
{
    ClVector2d p(-scRingRadius, 0.0f);
    rotate(p, start);
    for (int i = 0; i < scSlotCount; ++i)
    {
        mPositions[i] = p;
        rotate(mPositions[i], float(i) * step);
    }
}

// Tilts the flat ring position with the matrix, uses x and y as offsets from the widget's centre,
// and turns depth into size.
void ClSpritePowerWidget::xformRingToScreen(int slot)
{
    ClPowerIcon& icon = mPowerIcons[slot];
    const ClVector3d s = mRingMatrix.transform3x3(ClVector3d(icon.mRingPosition.x, icon.mRingPosition.y, 0.0f));
    icon.mScreenPosition = ClVector2d(s.x, s.y);
    if (!icon.mpImage)
    {
        return;
    }
    if (ClParentAnchor* place = ClParentAnchor::dynamicCast(icon.mpImage->getAnchor()))
    {
        place->setParentXPos(0.5f + s.x);
        place->setParentYPos(0.5f + s.y);
    }
    // Depth from -0.538902 to 0.538902 maps linearly to a height from 0.295 to 0.52; a depth of 0
    // gives 0.4075. The limits follow from the ring radius and both tilts, so they must change
    // along with them.
    icon.mpImage->setHeight(0.295f + 0.225f * (s.z + 0.538902f) / 1.077804f);
}

// The old state is left before mState changes, since exitState reads it. enterState may call
// setState again, so nothing should follow that nested call.
void ClSpritePowerWidget::setState(eState state)
{
    exitState();
    mState = state;
    enterState();
}

void ClSpritePowerWidget::enterState()
{
    switch (mState)
    {
    case STATE_OFF:
        // Puts every icon back at rest and forgets its power, so the next updateIcon treats any
        // valid power as new and shows the image again.
        for (int i = 0; i < scSlotCount; ++i)
        {
            ClPowerIcon& icon = mPowerIcons[i];
            icon.mRingPosition = mPositions[i];
            icon.mScreenPosition = mPositions[i];
            icon.mPowerIndex = -1;
            show(icon.mpImage, false);
            if (icon.mpPfx)
            {
                icon.mpPfx->deactivate();
            }
            xformRingToScreen(i);
        }
        resetLayout();
        // With both indices at -1, the next selection counts as a first one and not as a change
        // from an earlier slot.
        mSelectedIndex = -1;
        mPrevSelectedIndex = -1;
        setVisible(false);
        break;
    case STATE_ON:
        setVisible(true);
        // Icons are updated before the effect is started, because updateIcon can stop the selected
        // slot's effect.
        updateIcons();
        killAllPfx();
        activateSelectedPfx();
        // Slot 0 already rests at the front, so only another selection needs the opening turn.
        if (mbRefreshed && mSelectedIndex != 0)
        {
            mbRefreshed = false;
            setState(STATE_ROTATING);
        }
        break;
    case STATE_ROTATING:
        show(mpTextWidget, false);
        // Despite its name this holds the radians left to turn, not a time.
        mAngleTimer = getDistanceToRotate();
        if (mSelectedIndex >= 0)
        {
            const ClVector2d& front = mPositions[0];
            const ClVector2d& selected = mPowerIcons[mSelectedIndex].mRingPosition;
            // The sign of the cross product tells on which side of the front the icon lies. With
            // the front at 165 degrees and slot 1 at 285, it is sin(120) > 0, so the ring turns by
            // negative steps and 285 comes down to 165.
            mbCcwRotation = front.x * selected.y - front.y * selected.x > 0.0f;
        }
        mbFirstRotatingFrame = true;
        break;
    case STATE_INIT:
        break;
    }
}

void ClSpritePowerWidget::exitState()
{
    if (mState == STATE_ON)
    {
        killAllPfx();
    }
}

void ClSpritePowerWidget::tickState(float dt)
{
    // A previous index of -1 means there was no selection before, which is not a change between
    // slots.
    const bool changed = mPrevSelectedIndex != -1 && mPrevSelectedIndex != mSelectedIndex;
    switch (mState)
    {
    case STATE_OFF:
        if (mSelectedIndex >= 0)
        {
            setState(STATE_ON);
        }
        break;
    case STATE_ON:
        if (mSelectedIndex < 0)
        {
            setState(STATE_OFF);
        }
        else if (changed)
        {
            setState(STATE_ROTATING);
        }
        else
        {
            updateIcons();
            updateText();
            // Catches a ring whose selected icon is off the front without a change being seen
            // here, such as a selection made while the clock was frozen: tick still stores the
            // previous index then. The threshold keeps rounding error from starting endless tiny
            // turns.
            if (getDistanceToRotate() > scTurnThreshold)
            {
                setState(STATE_ROTATING);
            }
        }
        break;
    case STATE_ROTATING:
        // No game time has passed, so the turn waits and the first-frame flag is kept.
        if (dt == 0.0f)
        {
            break;
        }
        // A new selection in mid-turn measures the angle and direction again from where the icons
        // are now. If the selection was lost, the distance is 0 and the turn ends on a following
        // tick, after which init switches the ring off.
        if (mPrevSelectedIndex != mSelectedIndex && !mbFirstRotatingFrame)
        {
            setState(STATE_ROTATING);
            break;
        }
        if (mAngleTimer > 0.0f)
        {
            // The last step is cut to the remaining angle so the icon stops at the front. A 120
            // degree turn is 2.094 radians, about 0.26 seconds; at 60 ticks a second that is 15
            // steps of 0.133 and a final one of about 0.094.
            const float step = std::fmin(scTurnSpeed * dt, mAngleTimer);
            for (int i = 0; i < scSlotCount; ++i)
            {
                rotate(mPowerIcons[i].mRingPosition, mbCcwRotation ? -step : step);
                xformRingToScreen(i);
            }
            mAngleTimer -= step;
            resetLayout();
        }
        if (mAngleTimer <= 0.0f)
        {
            setState(STATE_INIT);
        }
        mbFirstRotatingFrame = false;
        break;
    case STATE_INIT:
        setState(mSelectedIndex < 0 ? STATE_OFF : STATE_ON);
        break;
    }
}

// Gives the unsigned angle, from 0 to pi; the direction is decided separately on entering
// STATE_ROTATING.
float ClSpritePowerWidget::getDistanceToRotate() const
{
    if (mSelectedIndex < 0 || mSelectedIndex >= scSlotCount)
    {
        return 0.0f;
    }
    const ClVector2d a = normalised(mPositions[0]);
    const ClVector2d b = normalised(mPowerIcons[mSelectedIndex].mRingPosition);
    const float dot = a.x * b.x + a.y * b.y;
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos would
    // return NaN.
    return std::acos(dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot));
}

// Returns true only with a human player's character at hand; otherwise the ring is switched off
// and tick goes no further. The methods that dereference mpPlayerObj rely on this having succeeded
// in the same tick.
bool ClSpritePowerWidget::resolvePlayerAttachment()
{
    ClPlayerObj* character = mpPlayer && mpPlayer->isHuman() ? characterOf(mpPlayer) : nullptr;
    if (!character)
    {
        if (mState != STATE_OFF)
        {
            setState(STATE_OFF);
        }
        return false;
    }
    mpPlayerObj = character;
    // The layout for one or two players is chosen once, on the first tick that finds a character.
    if (!mbResolved)
    {
        mbResolved = true;
        setState(STATE_INIT);
        if (characterOf(QzPlayerManagement::findPlayer(2)))
        {
            ClParentAnchor* own = ClParentAnchor::dynamicCast(getAnchor());
            if (own)
            {
                own->setParentYPos(0.2f);
            }
            // The ring in the "spritepowers" layer is flipped to the other side; any other ring
            // keeps its side and shows input glyphs for player 2.
            if (QzHudManagement::getElementName(getTopLayer()) == ClHashedString("spritepowers"))
            {
                mirror();
            }
            else
            {
                mPlayerIndex = 2;
            }
        }
    }
    return true;
}

// Meant to run once: the anchors are flipped from their current values, so a second call would
// flip them back while the matrix and rest positions stayed mirrored.
void ClSpritePowerWidget::mirror()
{
    if (ClParentAnchor* own = ClParentAnchor::dynamicCast(getAnchor()))
    {
        own->setChildXPos(1.0f - own->getChildXPos());
        own->setParentXPos(1.0f - own->getParentXPos());
    }
    // Exchanging the left and right texture coordinates flips the ring image horizontally.
    setUpperLeftUV(1.0f, 0.0f);
    setLowerRightUV(0.0f, 1.0f);
    if (mpTextWidget)
    {
        if (ClRelativeAnchor* text = ClRelativeAnchor::dynamicCast(mpTextWidget->getAnchor()))
        {
            mpTextWidget->setJustification(ClTextLayout::JUSTIFY_LEFT);
            text->setChildXPos(1.0f - text->getChildXPos());
            text->setParentXPos(1.0f - text->getParentXPos());
        }
    }
    mRingMatrix.loadIdentity();
    mRingMatrix.rotate(scTiltX, -scTiltY, 0.0f);
    initPlacementPositions(scMirrorStart, -scRestStep);
    resetLayout();
}

void ClSpritePowerWidget::pollCurrentPowerIndices()
{
    const ClSpriteInventory& inventory = ClSpriteInventory::instance();
    const int selected = inventory.getSelectedSlot(*mpPlayerObj);
    // A stored selection outside the slots would index past the icons.
    mSelectedIndex = selected >= 0 && selected < scSlotCount ? selected : -1;
    for (int slot = 0; slot < scSlotCount; ++slot)
    {
        const int type = inventory.getSpriteDBType(*mpPlayerObj, slot);
        const ClSpriteRecord* sprite = type >= 0 ? ClSpriteDB::instance().getRecordByID(unsigned(type)) : nullptr;
        const int power = sprite ? sprite->mPowerID : -1;
        // Powers outside 1 to scPowerCount become -1, which keeps the later lookup in
        // mpPowerTexture within its bounds.
        mCurrentPowerIndices[slot] = power >= 1 && power <= scPowerCount ? power : -1;
    }
}

void ClSpritePowerWidget::updateIcon(int slot)
{
    ClPowerIcon& icon = mPowerIcons[slot];
    // Work is done only when the slot's power differs from the one shown, so calling this every
    // tick is cheap.
    if (!icon.mpImage || !icon.mpPfx || mCurrentPowerIndices[slot] == icon.mPowerIndex)
    {
        return;
    }
    if (icon.mPowerIndex == -1)
    {
        icon.mpImage->setVisible(true);
    }
    if (slot == mSelectedIndex && mSelectedIndex == mPrevSelectedIndex)
    {
        icon.mpPfx->deactivate();
    }
    icon.mPowerIndex = mCurrentPowerIndices[slot];
    if (icon.mPowerIndex < 1)
    {
        icon.mpPfx->deactivate();
        icon.mpImage->setVisible(false);
        return;
    }
    if (const ClSpritePowerRecord* power = ClSpritePowerDB::instance().getRecordByID(unsigned(icon.mPowerIndex)))
    {
        icon.mpImage->setTextureAsset(mpPowerTexture[icon.mPowerIndex]);
        icon.mpPfx->setPrePfxType(unsigned(power->mPfxIndexHUD));
    }
}

void ClSpritePowerWidget::updateIcons()
{
    for (int slot = 0; slot < scSlotCount; ++slot)
    {
        updateIcon(slot);
    }
}

void ClSpritePowerWidget::updateText()
{
    if (!mpPlayerObj || !mpTextWidget || mSelectedIndex < 0)
    {
        return;
    }
    const int type = ClSpriteInventory::instance().getSpriteDBType(*mpPlayerObj, mSelectedIndex);
    const ClSpriteRecord* sprite = type >= 0 ? ClSpriteDB::instance().getRecordByID(unsigned(type)) : nullptr;
    const ClSpritePowerRecord* power = sprite && sprite->mPowerID > 0
                                           ? ClSpritePowerDB::instance().getRecordByID(unsigned(sprite->mPowerID))
                                           : nullptr;
    // Without a power record the text keeps its previous string.
    if (power)
    {
        mpTextWidget->setString(power->getTitleSymbolHUD());
    }
    if (!mpTextWidget->getVisibleFlag())
    {
        mpTextWidget->setVisible(true);
    }
}

void ClSpritePowerWidget::killAllPfx()
{
    for (ClPowerIcon& icon : mPowerIcons)
    {
        if (icon.mpPfx)
        {
            icon.mpPfx->deactivate();
        }
    }
}

void ClSpritePowerWidget::activateSelectedPfx()
{
    if (mSelectedIndex >= 0 && mSelectedIndex < scSlotCount && mPowerIcons[mSelectedIndex].mpPfx)
    {
        mPowerIcons[mSelectedIndex].mpPfx->activate();
    }
}

// Hides the ring while player 1 holds the dumbwaiter input and has it set. Every ring follows
// player 1 here, whichever player it belongs to.
void ClSpritePowerWidget::tickDumbwaiter()
{
    const ClPlayerObj* first = characterOf(QzPlayerManagement::findPlayer(1));
    const bool waiting = first && sDumbwaiterInput.isHeld() && first->isInputSet(sDumbwaiterInput.get());
    if (!mbHidden && getVisibleFlag() && waiting)
    {
        setVisible(false);
        // Remembers that the ring was hidden here, so a ring that STATE_OFF made invisible is not
        // shown by the branch below.
        mbHidden = true;
    }
    else if (mbHidden && !getVisibleFlag() && !waiting)
    {
        setVisible(true);
        mbHidden = false;
    }
}

void ClSpritePowerWidget::tick(float machineDt, float gameDt)
{
    ClImageWidget::tick(machineDt, gameDt);
    if (mpTextWidget)
    {
        ClPlayerGlyphs glyphs(mPlayerIndex);
        mpTextWidget->tick(machineDt, gameDt);
    }
    if (!resolvePlayerAttachment())
    {
        return;
    }
    pollCurrentPowerIndices();
    // A frozen clock stops the state machine, while polling and the dumbwaiter check go on.
    if (!ClClock::isFrozen())
    {
        tickState(gameDt);
    }
    mPrevSelectedIndex = mSelectedIndex;
    tickDumbwaiter();
}

void ClSpritePowerWidget::draw() const
{
    ClImageWidget::draw();
    if (mpTextWidget)
    {
        ClPlayerGlyphs glyphs(mPlayerIndex);
        mpTextWidget->draw();
    }
}
