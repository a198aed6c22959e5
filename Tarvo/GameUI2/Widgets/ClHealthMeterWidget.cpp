/*
 * Draws a player's health as a vine with a row of leaves, each worth mHealthPerLeaf points. The
 * constructor builds the vine and two pools of leaf images, and setOrientation lays them out from
 * a table, mirrored for the right-hand side. Each tick with a character compares health with the
 * last reading, then grows, tints or drops leaves and advances their damped swings. A dropped leaf
 * is copied into a ring of falling images, which drift and fade on their own. Last, followBranch
 * places the attached leaves against the turned vine.
 */
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scPi = 3.14159265f;
ClAiConstantId sDumbwaiterInput{ClAiConstants::eInputs, "INP_DUMBWAITER_MINIGAME"};

struct LeafPlace
{
    float mX, mBranchLength, mY, mRest, mSize;
};
// From entry to entry the x values rise and the branch lengths never do, so the entry of the last
// leaf needed can set the target for the whole vine.
const LeafPlace scaLeafPlaces[ClHealthMeterWidget::scLeafCount] = {
    {0.2f, 254.0f, 0.35f, 0.0f, 1.2f},     {0.28f, 254.0f, 0.37f, -0.2f, 1.1f},  {0.38f, 254.0f, 0.55f, 0.1f, 1.25f},
    {0.48f, 205.44f, 0.3f, -0.25f, 1.3f},  {0.59f, 150.56f, 0.2f, -0.2f, 1.4f},  {0.71f, 115.66f, 0.15f, 0.0f, 1.2f},
    {0.81f, 60.0f, 0.32f, -0.2f, 1.1f},    {0.92f, 1.5f, 0.23f, -0.3f, 0.9f},
};

ClRotatedImageWidget* leafImage(ClTextureAsset* leaf)
{
    ClRotatedImageWidget* image = widget<ClRotatedImageWidget>(elements().createRotatedImageWidget());
    if (image)
    {
        image->setTextureAsset(leaf);
        image->setKeepAspectRatio(false);
        image->setHeight(1.0f);
        image->setVisible(false);
        // The leaf swings about the middle of its top edge, the same point its anchor holds.
        image->setCenterOfRotation(ClVector2d(0.5f, 0.0f));
    }
    return image;
}

ClParentAnchor* parentAnchorOf(ClRotatedImageWidget* image)
{
    // One null test on the result covers both a missing image and an anchor of another kind.
    return image ? ClParentAnchor::dynamicCast(image->getAnchor()) : nullptr;
}
} // namespace

const ClColor ClHealthMeterWidget::sGreenColor = {{{89, 116, 14, 255}}};
const ClColor ClHealthMeterWidget::sRedColor = {{{142, 82, 64, 255}}};

ClHealthMeterWidget::ClHealthMeterWidget()
{
    setAnchor(anchor(0.0f, 0.0f, 0.0f, 0.0f));
    ClTextureAsset* leaf = texture("H_Leaf");
    mpBranchTexture = texture("H_Vine");
    mpBranch = widget<ClRotatedImageWidget>(elements().createRotatedImageWidget());
    mpBranchAnchor = anchor(0.0f, 0.0f, 0.0f, 0.0f);
    if (mpBranch && mpBranchAnchor)
    {
        mpBranch->setTextureAsset(mpBranchTexture);
        mpBranch->setKeepAspectRatio(true);
        mpBranch->setHeight(0.04f);
        mpBranch->setColor(ClColor{{{255, 255, 255, 255}}});
        mpBranch->setDrawMode(QzHudDisplay::DRAW_MODE_ALPHA_TEST);
        mpBranch->setCenterOfRotation(ClVector2d(0.0f, 0.5f));
        addChild(mpBranch->getTopLayer(), mpBranchAnchor);
    }
    mpTree = widget<ClRotatedImageWidget>(elements().createRotatedImageWidget());
    mpTreeAnchor = anchor(1.0f, 0.5f, 0.02f, 0.5f);
    if (mpBranch && mpTree && mpTreeAnchor)
    {
        mpTree->setTextureAsset(mpBranchTexture);
        mpBranch->addChild(mpTree->getTopLayer(), mpTreeAnchor);
    }
    for (Leaf& l : maLeaves)
    {
        l.mpImage = leafImage(leaf);
        add(mpBranch, l.mpImage, 0.5f, 0.0f, 0.0f, 0.0f);
    }
    for (FallingLeaf& l : maFallingLeaves)
    {
        l.mpImage = leafImage(leaf);
        add(mpBranch, l.mpImage, 0.5f, 0.0f, 0.0f, 0.0f);
    }
    // Only the last leaf of each pool is tested, as the one requested latest if memory runs short.
    if (!mpBranch || !mpTree || !parentAnchorOf(maLeaves[scLeafCount - 1].mpImage) ||
        !parentAnchorOf(maFallingLeaves[scFallingLeafCount - 1].mpImage))
    {
        ClDevConsole::printf("ClHealthMeterWidget: {rERROR}: out of interface memory: the meter is incomplete\n");
    }
    // This comes after the images and anchors are made, because setupLeaf writes positions into
    // them.
    setOrientation(O_LEFT);
}

void ClHealthMeterWidget::setAnchorPosition(float childX, float childY, float parentX, float parentY)
{
    if (mpBranchAnchor)
    {
        mpBranchAnchor->setChildXPos(childX);
        mpBranchAnchor->setChildYPos(childY);
        mpBranchAnchor->setParentXPos(parentX);
        mpBranchAnchor->setParentYPos(parentY);
        resetLayout();
    }
}

void ClHealthMeterWidget::setOrientation(eOrientation orientation)
{
    mOrientation = orientation;
    // u is 0 for the left and 1 for the right. Swapping the U coordinates mirrors the texture, and
    // the pivot moves to the same side.
    const float u = orientation == O_RIGHT ? 1.0f : 0.0f;
    if (mpBranch)
    {
        mpBranch->setCenterOfRotation(ClVector2d(u, 0.5f));
        mpBranch->setUpperLeftUV(u, 0.0f);
        mpBranch->setLowerRightUV(1.0f - u, 1.0f);
    }
    if (mpTree)
    {
        // Mirrored against the branch, so U is 0 on both sides of the joint in either orientation.
        mpTree->setUpperLeftUV(1.0f - u, 0.0f);
        mpTree->setLowerRightUV(u, 1.0f);
    }
    if (mpTreeAnchor)
    {
        // The second vine piece lies beyond the pivot end and overlaps the branch by 0.02 of its
        // width.
        mpTreeAnchor->setChildXPos(orientation == O_RIGHT ? 0.0f : 1.0f);
        mpTreeAnchor->setChildYPos(0.5f);
        mpTreeAnchor->setParentXPos(orientation == O_RIGHT ? 0.98f : 0.02f);
        mpTreeAnchor->setParentYPos(0.5f);
    }
    for (int i = 0; i < scLeafCount; ++i)
    {
        const LeafPlace& p = scaLeafPlaces[i];
        // Mirroring turns the first leaf's x of 0.2 into 0.8; the other table values are the same
        // for both sides.
        setupLeaf(i, orientation == O_RIGHT ? 1.0f - p.mX : p.mX, p.mBranchLength, p.mY, p.mRest, p.mSize, i);
    }
    resetLayout();
}

void ClHealthMeterWidget::setupLeaf(int index, float x, float branchLength, float y, float rest, float size, int)
{
    if (index < 0 || index >= scLeafCount)
    {
        return;
    }
    Leaf& leaf = maLeaves[index];
    leaf.mX = x;
    leaf.mY = y;
    // A table size of 1.2 becomes 1.56, the height that tick gives the leaf when fully grown.
    leaf.mSize = 1.3f * size;
    leaf.mBaseRot = rest;
    leaf.mBranchLength = branchLength;
    if (ClParentAnchor* place = parentAnchorOf(leaf.mpImage))
    {
        // The anchor gets the same point as mX and mY: a falling leaf copies the anchor, while
        // followBranch works from the fields, so the two have to agree.
        place->setParentXPos(x);
        place->setParentYPos(y);
    }
    if (leaf.mpImage)
    {
        leaf.mpImage->setUpperLeftUV(0.0f, 0.0f);
        leaf.mpImage->setLowerRightUV(1.0f, 1.0f);
    }
}

// Blends from red at 0 to green at 1 and cuts off fractions: 0.5 gives 115, 99, 39 with alpha 255.
// Callers pass a fraction from 0 to 1 for a colour between the two.
void ClHealthMeterWidget::getLeafTint(ClColor& colour, float fraction)
{
    for (int c = 0; c < 4; ++c)
    {
        const float red = sRedColor.maRgba[c];
        const float green = sGreenColor.maRgba[c];
        colour.maRgba[c] = uint8_t(int(red + fraction * (green - red)));
    }
}

int ClHealthMeterWidget::leavesFor(int maxHealth)
{
    // Rounds up: 100 health needs 4 leaves, 101 needs 5. The lower clamp keeps the result minus
    // one a valid index even at zero health.
    const int n = (maxHealth + 25 - 1) / 25;
    return std::clamp(n, 1, scLeafCount);
}

void ClHealthMeterWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    // Machine time drives the meter, so its motion does not follow the game clock.
    const float dt = machineDt;
    const ClGameCharacter* adapter =
        mpPlayer && mpPlayer->isHuman() ? dynamic_cast<const ClGameCharacter*>(&mpPlayer->getCharacter()) : nullptr;
    ClCharacterObj* character = adapter ? adapter->getPointer() : nullptr;
    if (!character || !mpBranch)
    {
        setVisible(false);
        return;
    }
    // Hidden while the character has the mini-game input set; isHeld is tested first, so get is
    // called only on a constant that is held.
    setVisible(!(sDumbwaiterInput.isHeld() && character->isInputSet(sDumbwaiterInput.get())));

    const int hp = character->mCharacterStats.mHP;
    const int maxHp = std::max(character->mCharacterStats.mMaxHP, hp);
    const float h = float(hp);
    const float m = float(maxHp);
    // When both stored values are negative, the current ones serve as the last reading, so this
    // tick sees neither damage nor a raised maximum.
    if (mHealthLastTick < 0.0f && mMaxHealthLastTick < 0.0f)
    {
        mHealthLastTick = h;
        mMaxHealthLastTick = m;
    }
    const float p = mHealthLastTick;
    const float d = h - p;
    const float dm = m - mMaxHealthLastTick;
    mHealthLastTick = h;
    mMaxHealthLastTick = m;

    // A maximum of 100 needs 4 leaves and aims for 205.44; one of 200 needs 8 and aims for 1.5.
    // The value eases towards its target, by a fifth of the gap at dt = 0.02, and serves as the
    // alpha-test reference, which is why it stays within 254.
    mTgtBranchLength = maLeaves[leavesFor(maxHp) - 1].mBranchLength;
    mBranchLength = std::min(mBranchLength + 10.0f * dt * (mTgtBranchLength - mBranchLength), 254.0f);
    mpBranch->setReferenceAlpha(uint8_t(std::clamp(mBranchLength, 0.0f, 254.0f)));

    // Converts a leaf size in vine heights to vine widths; an unresolved width gives 0 instead of
    // a division by zero.
    const float vineAspect = mpBranch->getResolvedWidth() > 0.0f
                                 ? mpBranch->getResolvedHeight() / mpBranch->getResolvedWidth()
                                 : 0.0f;
    for (int i = 0; i < scLeafCount; ++i)
    {
        Leaf& leaf = maLeaves[i];
        ClRotatedImageWidget* image = leaf.mpImage;
        if (!image)
        {
            continue;
        }
        // What is left for this leaf after those before it, now and at the last reading. If a leaf
        // holds 25, 60 health gives 60, 35, 10 and -15: two full leaves, one partly filled, one
        // gone.
        const float hi = h - mHealthPerLeaf * float(i);
        const float pi = p - mHealthPerLeaf * float(i);
        // A spring pulls mRot back to 0, and each tick keeps 95% of the speed. The resting angle
        // is added only for drawing.
        leaf.mDrDt = 0.95f * (leaf.mDrDt + 50.0f * (-leaf.mRot) * dt);
        leaf.mRot += leaf.mDrDt * dt;
        image->setRotation(leaf.mBaseRot + leaf.mRot);
        if (hi > 0.0f)
        {
            image->setVisible(true);
            // A leaf coming back from empty starts again from nothing, at rest.
            if (pi <= 0.0f)
            {
                leaf.mDrDt = 0.0f;
                leaf.mRot = 0.0f;
                leaf.mGrowth = 0.0f;
            }
            leaf.mGrowth = std::min(leaf.mGrowth + 1.5f * dt, 1.0f);
            const float g = leaf.mGrowth;
            image->setHeight(g * leaf.mSize);
            // The cube makes a young leaf thin: at half growth it has half its height but an
            // eighth of its width. Full growth takes two thirds of a second.
            image->setWidth(g * g * g * leaf.mSize * vineAspect);
            image->setUpperLeftUV(0.0f, 0.0f);
            image->setLowerRightUV(0.95f, 0.95f * g);
            ClColor colour = sGreenColor;
            if (hi < mHealthPerLeaf)
            {
                getLeafTint(colour, hi / mHealthPerLeaf);
                if (d < 0.0f)
                {
                    // Only the partly filled leaf shakes, and the loss replaces its speed: losing
                    // 25 gives -12, losing 5 gives -2.4.
                    leaf.mDrDt = 12.0f * d / 25.0f;
                }
            }
            // The colour is a fresh copy of the green each tick, so this scaling does not build
            // up.
            colour.maRgba[3] = uint8_t(float(colour.maRgba[3]) * g);
            image->setColor(colour);
        }
        else if (pi > 0.0f)
        {
            // Reached on the tick that empties the leaf. The slots are used in turn, so a new leaf
            // takes over the oldest one even if it is still falling.
            FallingLeaf& falling = maFallingLeaves[mNextFallingLeafSlot];
            mNextFallingLeafSlot = (mNextFallingLeafSlot + 1) % scFallingLeafCount;
            ClParentAnchor* from = parentAnchorOf(image);
            ClParentAnchor* to = parentAnchorOf(falling.mpImage);
            if (falling.mpImage && from && to)
            {
                // The copy is taken before the leaf is hidden below. No other line here shows a
                // falling image, and the falling loop skips hidden ones.
                falling.mpImage->shallowCopy(*image);
                falling.mpImage->setColor(image->getColor());
                falling.mpImage->setUpperLeftUV(image->getVertex(0).mU, image->getVertex(0).mV);
                falling.mpImage->setLowerRightUV(image->getVertex(1).mU, image->getVertex(1).mV);
                to->setChildXPos(from->getChildXPos());
                to->setChildYPos(from->getChildYPos());
                to->setParentXPos(from->getParentXPos());
                to->setParentYPos(from->getParentYPos());
            }
            falling.mRot = 0.0f;
            const float s = QzRandf() > 0.5f ? 1.0f : -1.0f;
            // With QzRandf between 0 and 1, the speed lies between 2 and 6.
            falling.mDrDt = 4.0f + 2.0f * QzRandf() * s;
            falling.mAxisRot = 2.0f * scPi * QzRandf();
        }
        if (hi <= 0.0f)
        {
            image->setVisible(false);
        }
    }

    for (FallingLeaf& falling : maFallingLeaves)
    {
        ClRotatedImageWidget* image = falling.mpImage;
        ClParentAnchor* place = parentAnchorOf(image);
        if (!image || !place || !image->isVisible())
        {
            continue;
        }
        ClColor colour = image->getColor();
        // The cast drops the fraction, so even a slight fade costs a whole step: at dt = 0.02, 255
        // becomes 252.
        colour.maRgba[3] = uint8_t(float(colour.maRgba[3]) * (1.0f - 0.5f * dt));
        image->setColor(colour);
        if (colour.maRgba[3] < 5)
        {
            image->setVisible(false);
            continue;
        }
        // The leaf spins about a tilted axis that itself turns around the vertical, which makes it
        // tumble.
        ClVector3d axis(1.5f, 1.0f, 0.0f);
        normalize3d(axis);
        ClQuaternion about;
        about.set(falling.mAxisRot, ClVector3d(0.0f, 1.0f, 0.0f));
        ClMatrix turn;
        about.get(turn);
        axis = turn.transform3x3(axis);
        ClQuaternion spin;
        spin.set(1.5f * falling.mRot, axis);
        image->setRotation(spin);
        falling.mRot += falling.mDrDt * dt;
        falling.mAxisRot += falling.mDrDt * dt;
        place->setParentYPos(place->getParentYPos() + 4.0f * dt);
        // The fall is steady, but the drift follows the turning axis, so the leaf sways to both
        // sides.
        place->setParentXPos(place->getParentXPos() + 0.5f * dt * axis.x);
        image->resetPosition();
    }

    // A raised maximum jolts the vine and gives each leaf a random kick between -5 and 5, which
    // the springs then damp.
    if (dm > 0.0f)
    {
        mBranchDrDt = 0.8f;
        for (Leaf& leaf : maLeaves)
        {
            leaf.mDrDt += 5.0f - 10.0f * QzRandf();
        }
    }
    mBranchDrDt = 0.96f * (mBranchDrDt + 700.0f * (-mBranchRot) * dt);
    mBranchRot += mBranchDrDt * dt;
    mpBranch->setRotation(mBranchRot);
    // Runs last, as it needs the new rotation and the leaf sizes set above.
    followBranch();
}

void ClHealthMeterWidget::followBranch()
{
    // The result is dropped; the two calls bring size and then position up to date before the
    // corners are read.
    mpBranch->getResolvedWidth();
    mpBranch->resolvePosition();
    const ClHudVertex& a = mpBranch->getVertex(0);
    const ClHudVertex& b = mpBranch->getVertex(1);
    const ClVector2d& centre = mpBranch->getCenterOfRotation();
    const float cx = a.mX + centre.x * (b.mX - a.mX);
    const float cy = a.mY + centre.y * (b.mY - a.mY);
    ClMatrix turn;
    mpBranch->getRotation().get(turn);
    for (Leaf& leaf : maLeaves)
    {
        if (!leaf.mpImage)
        {
            continue;
        }
        // Half the width is taken off because the position set is the left edge: on a vine from
        // 100 to 300, a leaf 20 wide at 0.2 starts at 130.
        const float x = a.mX + leaf.mX * (b.mX - a.mX) - 0.5f * leaf.mpImage->getResolvedWidth();
        const float y = a.mY + leaf.mY * (b.mY - a.mY);
        // The matrix turns about the origin, so the pivot is subtracted first and added back
        // afterwards. Only the place turns with the vine; the leaf keeps its own angle from tick.
        const ClVector3d moved = turn.transform3x3(ClVector3d(x - cx, y - cy, 0.0f));
        // The corners follow the position set.
        leaf.mpImage->setResolvedPosition(moved.x + cx, moved.y + cy);
    }
}
