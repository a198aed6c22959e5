// The sprite capture game's widget: its parts built once, the sprite it plays
// for and the wing that shows it, the canvas's masks and margins, and its
// drawing. The play is in ClSpriteCaptureWidgetPlay.cpp, the sound in
// ClSpriteCaptureWidgetSound.cpp, the canvas and the action in
// ClSpriteCaptureWidgetCanvas.cpp.
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <cmath>
#include <cstring>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Widgets/Cl3dWidget.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"

using namespace QzWidgetBuild;

// Not owned here. setSprite() sets it, and draw() drops it once the character manager or the
// object repository no longer knows the object. It can therefore turn null between two frames of a
// running game, and every use has to test it first.
ClCapturableObj* ClSpriteCaptureWidget::smpSprite = nullptr;

namespace
{
constexpr int scSize = ClSpriteCaptureCanvas::scSize;

// An alpha plane into an 8-bit alpha texture: alpha and intensity byte pairs
// in 4 x 4 tiles. A texture of another size or layout is left alone.
void upload(ClTextureAsset* texture, const uint8_t* plane)
{
    // Null is an ordinary case: the constructor calls clearMasks() even when the textures could
    // not be created.
    if (!texture)
    {
        return;
    }
    unsigned int pitch = 0;
    auto* texels = static_cast<uint8_t*>(texture->lockTexture(0, pitch));
    // Two bytes a texel make 128 x 128 x 2 = 32768 bytes, exactly what the loops below step
    // through: 32 x 32 tiles of 32 bytes each. A smaller buffer would be overrun.
    if (texels && pitch == unsigned(scSize) && texture->getDataSize() >= unsigned(scSize * scSize * 2))
    {
        uint8_t* out = texels;
        // Tiles run left to right, then top to bottom, with four rows of four texels inside each.
        // Pixel (5, 2) lies in the second tile, so it is read from plane[2 * 128 + 5] and lands at
        // byte 32 + 2 * 8 + 1 * 2 = 50.
        for (int tileY = 0; tileY < scSize; tileY += 4)
        {
            for (int tileX = 0; tileX < scSize; tileX += 4)
            {
                for (int y = tileY; y < tileY + 4; ++y)
                {
                    const uint8_t* row = plane + y * scSize + tileX;
                    // Only the even byte of each pair is written; the odd one keeps what the
                    // texture already held.
                    out[0] = row[0];
                    out[2] = row[1];
                    out[4] = row[2];
                    out[6] = row[3];
                    out += 8;
                }
            }
        }
    }
    // Outside the test on purpose of pairing: the lock is released even when the size or pitch did
    // not match.
    texture->unlockTexture(0);
}

// Writes width and height only on success and refuses zero or negative sizes, so setMargins() can
// divide by the results.
bool sizeOf(ClTextureAsset* texture, float& width, float& height)
{
    int w = 0, h = 0;
    if (!texture || !texture->getSize(w, h) || w <= 0 || h <= 0)
    {
        return false;
    }
    width = float(w);
    height = float(h);
    return true;
}
} // namespace

// --- the widget ---

ClSpriteCaptureWidget::ClSpriteCaptureWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(0.75f);
    setHeight(0.95f);
    setVisible(true);

    mpTransDec = widget<ClTranslateDecorator>(elements().createTranslateDecorator(this));
    if (mpTransDec)
    {
        mpTransDec->setAnimMode(ClTranslateDecorator::ANIM_EASEIN);
        mpTransDec->setChildStartPos(0.0f, 0.0f);
        mpTransDec->setChildEndPos(0.95f, 0.0f);
        mpTransDec->setParentStartPos(1.0f, 0.0f);
        mpTransDec->setParentEndPos(1.0f, 0.0f);
        mpTransDec->setTotalTime(1.0f);
        mpTransDec->resetCurTime();
    }

    // The three textures take their size from scSize, the size upload() insists on. Without a
    // retriever they stay null, hasMasks() answers false and startSpriteCaptureGame() settles the
    // catch without a game.
    if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
    {
        mpSnailTrailMask = retriever->createTextureAsset(1, mSpriteWidth, mSpriteHeight, InAssetRetriever::TEX_FMT_A8);
        for (ClTextureAsset*& mask : mapAlphaMaskAsset)
        {
            mask = retriever->createTextureAsset(1, mSpriteWidth, mSpriteHeight, InAssetRetriever::TEX_FMT_A8);
        }
    }
    if (!hasMasks())
    {
        ClDevConsole::printf("ClSpriteCaptureWidget: {rERROR}: the paint masks could not be made: no capture game "
                             "will run\n");
    }
    // Has to follow the creation above, since upload() skips null textures. It brings the new
    // textures in line with the empty canvas.
    clearMasks();

    mpTimer = widget<ClStopWatchWidget>(elements().createStopWatchWidget());
    add(this, mpTimer, 0.5f, 0.5f, 0.3f, 0.18f);
    ClTriggerDecorator* input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClSpriteCaptureAction* back = hudAction<ClSpriteCaptureAction>("ClSpriteCaptureWidget");
    if (input && back)
    {
        // The action keeps a plain pointer to this widget, set before the decorator can trigger
        // it.
        back->setSpriteCaptureWidget(this);
        input->addAction(back);
    }

    mpBrushAnchor = ClGameHudAnchorFactory::instance().createParentAnchor(0.375f, 0.6875f, 0.25f, 0.25f);
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    // Device 0 is tested before it is searched for a pointer. Without a pointer
    // mpBrushCursorAnchor stays null and the brushes hang on mpBrushAnchor instead.
    InScreenPointer* pointer =
        devices.getInputDevice(0) ? devices.findScreenPointer(devices.getInputDevice(0)) : nullptr;
    if (pointer)
    {
        pointer->setSensitivity(0.5f, 0.5f);
        mpBrushCursorAnchor = ClGameHudAnchorFactory::instance().createCursorAnchor(pointer, 0.375f, 0.6875f);
    }
    // Index 0 is the raised brush, index 1 the pressed one, the order showBrushes() relies on.
    // Both share one anchor, so swapping them does not move the brush.
    const char* brushes[2] = {"Brush", "Brush_dwn"};
    for (int i = 0; i < 2; ++i)
    {
        ClImageWidget* brush = widget<ClImageWidget>(elements().createImageWidget());
        if (brush)
        {
            brush->setWidth(0.08f);
            brush->setHeight(0.08f);
            setTexture(brush, brushes[i]);
            brush->setVisible(i == 0);
            addChild(brush, mpBrushCursorAnchor ? static_cast<InAnchor*>(mpBrushCursorAnchor)
                                                : static_cast<InAnchor*>(mpBrushAnchor));
        }
        mapBrushWidget[i] = brush;
    }

    mp3dSprite = widget<Cl3dWidget>(elements().create3dWidget());
    if (mp3dSprite)
    {
        mp3dSprite->setVisible(false);
        // The model and the particle widget get the same camera, so the wing effect lines up with
        // the model. Both hold its address, so mCamera must live as long as they use it.
        mp3dSprite->setCamera(&mCamera);
    }
    add(this, mp3dSprite, 0.5f, 0.5f, 0.5f, 0.5f);
    mpParticleWidget = widget<ClParticleWidget>(elements().createParticleWidget(&mCamera));
    show(mpParticleWidget, false);
    add(this, mpParticleWidget, 0.5f, 0.5f, 0.5f, 0.5f);
    mWingMatrix.loadIdentity();
    mCamera.init();
    mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::ViewportType(2));
    mCamera.mbFreeCam = true;
    mCamera.projection(0.5235987f, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY, 0.1f, 1024.0f);
    mCamera.moveTo(1.0f, -5.5f, 1.0f);

    const ClAudioHookDB& hooks = ClAudioHookDB::instance();
    mpLoopRecord = hooks.getHook(ClHashedString("SpriteCaptureLoop"));
    mpSuccessRecord = hooks.getHook(ClHashedString("SpriteCaptureSuccess"));
    mpFailRecord = hooks.getHook(ClHashedString("SpriteCaptureFail"));
    // Without the loop's record the cue parameters keep their defaults.
    if (mpLoopRecord)
    {
        mLoopCueParams.mBankID = mpLoopRecord->getBankId();
        mLoopCueParams.mCueID = mpLoopRecord->getCueId();
    }

    // Without player 1 the constructor stops here: no listener is added, and the text and
    // navigation widgets below stay null. Anything that must exist without a player belongs above
    // this line.
    ClPlayer* player = QzPlayerManagement::findPlayer(1);
    if (!player)
    {
        return;
    }
    player->getController().addControlListener(mInputListener);
    // Remembers that the listener, which points back at this widget, is registered, so destruct()
    // knows to remove it.
    mbListening = true;
    // The string set here stays until startSpriteCaptureGame() writes the creature's name or type
    // over it.
    auto text = []
    {
        ClTextWidget* made = widget<ClTextWidget>(elements().createTextWidget());
        if (made)
        {
            made->setString("NAMETEST");
            made->setStyle(style("bookfont"));
            made->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        }
        return made;
    };
    mpSpriteNameWidget = text();
    add(this, mpSpriteNameWidget, 0.5f, 1.0f, 0.5f, 0.9f);
    mpSpriteTypeWidget = text();
    add(this, mpSpriteTypeWidget, 0.5f, 0.0f, 0.65f, 0.1f);
    mpPaintText = theme().assembleNavigationText("XU_20_031");
    add(this, mpPaintText, 1.0f, 1.0f, 0.85f, 0.95f);
    mpBackText = theme().assembleNavigationText("XU_20_028");
    add(this, mpBackText, 0.0f, 1.0f, -0.28f, 0.95f);
    showNavigation(false);
}

ClSpriteCaptureWidget::~ClSpriteCaptureWidget()
{
    destruct();
}

// Runs from the destructor and may also have been called before it. Textures are nulled and the
// listening flag is dropped as they are released, so a second call does not release them again.
void ClSpriteCaptureWidget::destruct()
{
    for (ClTextureAsset*& mask : mapAlphaMaskAsset)
    {
        if (mask)
        {
            mask->destroyImage();
        }
        mask = nullptr;
    }
    if (mpSnailTrailMask)
    {
        mpSnailTrailMask->destroyImage();
    }
    mpSnailTrailMask = nullptr;
    if (mbListening)
    {
        // The player is looked up afresh rather than remembered, as it may have gone since the
        // constructor ran; then there is no controller left to detach from.
        if (ClPlayer* player = QzPlayerManagement::findPlayer(1))
        {
            player->getController().removeControlListener(mInputListener);
        }
        mbListening = false;
    }
    shutDownSound();
}

// setSprite() comes before the activation, so the record, pictures and targets are in place when
// the element is opened and given focus.
void ClSpriteCaptureWidget::startSpriteCaptureGame(ClCapturableObj* sprite)
{
    ClSpriteCaptureWidget* game = QzHudManagement::getNamedElement<ClSpriteCaptureWidget>(scType);
    if (game && !game->hasMasks())
    {
        ClDevConsole::printf("ClSpriteCaptureWidget: {rERROR}: no paint masks: the creature is caught without a "
                             "game\n");
        // Treated from here on like a missing element, so both cases end in the same immediate
        // result.
        game = nullptr;
    }
    if (!game)
    {
        if (sprite)
        {
            // The first argument is true only for this result without a game; notifySprite()
            // passes false. The second says whether the creature was caught.
            sprite->miniGameResult(true, true);
        }
        return;
    }
    game->setSprite(sprite);
    QzHudManagement::activateElementSubtree(scType, QzHudManagement::PRIORITY_DIALOG);
    QzHudManagement::pushFocusRequest(scType, 0);
    if (sprite && game->mpSpriteNameWidget)
    {
        game->mpSpriteNameWidget->setString(SYMBOL(sprite->mUniqueSpriteID));
    }
    if (sprite && sprite->mpSpriteRecord && game->mpSpriteTypeWidget)
    {
        game->mpSpriteTypeWidget->setString(sprite->mpSpriteRecord->mTypeNameSymbol);
    }
}

// smpSprite must be set before initCanvas(), which reads the capture record through it. A null
// sprite still gets a canvas from the default record, but no model or wing effect.
void ClSpriteCaptureWidget::setSprite(ClCapturableObj* sprite)
{
    smpSprite = sprite;
    mGameState = GAME_PREP;
    initCanvas();
    if (!mp3dSprite || !sprite)
    {
        return;
    }
    // Rotations, scale and offset are applied in the same order as in wingMatrix(). Change one
    // without the other and the wings drift off the model. Without a record the matrix stays
    // identity.
    ClMatrix matrix;
    matrix.loadIdentity();
    if (const ClSpriteCaptureRecord* record = mpSpriteCaptureRecord)
    {
        const ClVector3d angles = record->getOrientation();
        matrix.rotateX(angles.x);
        matrix.rotateY(angles.y);
        matrix.rotateZ(angles.z);
        const ClVector3d scale = record->getScale();
        matrix.scale(scale.x, scale.y, scale.z);
        matrix.translate(record->getOffset());
    }
    mp3dSprite->setRuvoActor(sprite->getCapturableRuvoActor(), sprite, sprite->mpDrawAttrib);
    mp3dSprite->setMatrix(matrix);
    const ClSpriteRecord* kind = sprite->mpSpriteRecord;
    if (mpParticleWidget && kind && wingActor())
    {
        // The model's own placement is the fallback: wingMatrix() leaves its argument alone when
        // the bone cannot be found.
        mWingMatrix = matrix;
        wingMatrix(mWingMatrix);
        // Drops the previous creature's effect before a new one is set up.
        mpParticleWidget->cleanUp();
        // A capture effect ID of zero means the kind has none of its own, and its ordinary wing
        // effect is used.
        mpParticleWidget->setUp(kind->mEffectCaptureGameID ? kind->mEffectCaptureGameID : kind->mEffectWingID,
                                mWingMatrix);
    }
}

// The type test compares RTTI addresses, so only an exact ClSpriteObj passes, not a class derived
// from it. A model without a skeleton also gives null, which lets wingMatrix() use the skeleton
// untested.
ClRuvoActor* ClSpriteCaptureWidget::wingActor() const
{
    // Only a sprite proper has wings on the page.
    if (!smpSprite || smpSprite->mpRTTI != &ClSpriteObj::msRTTI)
    {
        return nullptr;
    }
    ClRuvoActor* actor = smpSprite->getCapturableRuvoActor();
    return actor && actor->getSkeleton() ? actor : nullptr;
}

bool ClSpriteCaptureWidget::wingMatrix(ClMatrix& out) const
{
    const ClRuvoActor* actor = wingActor();
    const ClSpriteRecord* kind = smpSprite ? smpSprite->mpSpriteRecord : nullptr;
    if (!actor || !kind)
    {
        return false;
    }
    // Needed only to satisfy GetBoneIndex(); the value is not read.
    unsigned int count = 0;
    const int bone = actor->getSkeleton()->GetBoneIndex(kind->mBoneID, count);
    const ClMatrix* pose = actor->getBoneToModelMatrix(bone);
    if (!pose)
    {
        return false;
    }
    // A copy, so the actor's live pose is not altered; `out` is written only after everything has
    // succeeded.
    ClMatrix placed = *pose;
    if (const ClSpriteCaptureRecord* record = mpSpriteCaptureRecord)
    {
        const ClVector3d angles = record->getOrientation();
        placed.rotateX(angles.x);
        placed.rotateY(angles.y);
        placed.rotateZ(angles.z);
        const ClVector3d scale = record->getScale();
        placed.scale(scale.x, scale.y, scale.z);
        placed.translate(record->getOffset());
    }
    out = placed;
    return true;
}

// Falls back to the "default" record, which may be absent too; then there is no picture, the time
// is zero and loadTargets() is handed null.
void ClSpriteCaptureWidget::initCanvas()
{
    const ClSpriteCaptureDB& table = ClSpriteCaptureDB::instance();
    mpSpriteCaptureRecord = smpSprite ? smpSprite->getCaptureRecord() : nullptr;
    if (!mpSpriteCaptureRecord)
    {
        mpSpriteCaptureRecord = table.getRecord("default");
    }
    mpSpritePic = mpSpriteCaptureRecord ? texture(mpSpriteCaptureRecord->getPaintedPicName()) : nullptr;
    mpMtPagePic = texture("MtSpritePage");
    if (mpTimer)
    {
        mpTimer->setTotalTime(mpSpriteCaptureRecord ? mpSpriteCaptureRecord->getTotalTime() : 0.0f);
    }
    // The stage count is what isWon() measures hits against, with two points a stage: 5 stages
    // have 10 points and need more than 9.5 hits, so all 10.
    mNumStages = mCanvas.loadTargets(mpSpriteCaptureRecord);
    mbWon = false;
    if (mpTimer)
    {
        mpTimer->resetTimer();
    }
}

void ClSpriteCaptureWidget::clearMasks()
{
    mCanvas.clear();
    uploadMasks();
    mbWon = false;
}

// draw() reads the textures, never the canvas, so a change to the canvas shows only after this
// call.
void ClSpriteCaptureWidget::uploadMasks()
{
    upload(mapAlphaMaskAsset[0], mCanvas.mask(0));
    upload(mapAlphaMaskAsset[1], mCanvas.mask(1));
    upload(mpSnailTrailMask, mCanvas.trail());
}

void ClSpriteCaptureWidget::setMargins()
{
    float pw = 0, ph = 0, sw = 0, sh = 0;
    if (!sizeOf(mpMtPagePic, pw, ph) || !sizeOf(mpSpritePic, sw, sh))
    {
        return;
    }
    // Margins are fractions of the widget. A picture 256 wide on a page 512 wide gives m = 0.25,
    // so left is 0.35 and right 0.15: the picture keeps its half of the width but sits 0.1 to the
    // right of centre. If either size is unknown the old margins stay.
    const float m = 0.5f * (1.0f - sw / pw);
    mLeftMargin = m + 0.1f;
    mRightMargin = m - 0.1f;
    mTopMargin = mBottomMargin = 0.5f * (1.0f - sh / ph);
}

void ClSpriteCaptureWidget::showSpriteModel(bool visible)
{
    show(mp3dSprite, visible);
    show(mpParticleWidget, visible);
    // Hiding also ends the effect, so showing the widget again brings no wings until setSprite()
    // has set them up.
    if (!visible && mpParticleWidget)
    {
        mpParticleWidget->cleanUp();
    }
}

void ClSpriteCaptureWidget::notifySprite(bool won)
{
    ClDevConsole::printf("ClSpriteCaptureWidget: the game ends: %s\n", won ? "captured" : "not captured");
    // draw() may have cleared the pointer during the game; then nobody is left to tell.
    if (smpSprite)
    {
        smpSprite->miniGameResult(false, won);
    }
}

void ClSpriteCaptureWidget::showBrushes(bool up, bool down)
{
    show(mapBrushWidget[0], up);
    show(mapBrushWidget[1], down);
}

void ClSpriteCaptureWidget::showNavigation(bool visible)
{
    show(mpPaintText, visible);
    show(mpBackText, visible);
}

// The argument is not used: the result comes from mbWon, which must be settled before this call.
// The state changes first, so the creature is told when the game is already leaving.
void ClSpriteCaptureWidget::exit(bool)
{
    mGameState = GAME_PREP_EXIT;
    showSpriteModel(false);
    shutDownSound();
    notifySprite(mbWon);
}

// Besides drawing, this keeps the creature pointer and the wing matrix current, which a const
// method can do because one is static and the other mutable.
void ClSpriteCaptureWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    // Only a character the manager made is known to it; one the level placed
    // is gone when the repository lets it go.
    if (smpSprite && (smpSprite->mIsDynamic ? !ClCharacterManager::isValidCharacter(smpSprite)
                                            : !ClObjRepository::holdsObject(smpSprite)))
    {
        // Must happen before wingMatrix() below, which follows the pointer to the actor.
        smpSprite = nullptr;
    }
    // Looked up by handle each frame instead of being kept, and tested, since the lookup may find
    // no effect.
    ClParticleObj* wings = mpParticleWidget ? ClParticleManager::getParticleObject(mpParticleWidget->getHandle()) : nullptr;
    if (wings && wingMatrix(mWingMatrix))
    {
        wings->mPfxSystem.setRotation(mWingMatrix);
        wings->mPfxSystem.updateSpawnPosition(mWingMatrix.getTranslation());
    }
    const float x = getResolvedXPos(), y = getResolvedYPos();
    const float w = getResolvedWidth(), h = getResolvedHeight();
    const ClColor white = {{{255, 255, 255, 255}}};
    if (mpMtPagePic)
    {
        QzHudDisplay::drawBox(x + 10.0f, y + 10.0f, x + w - 10.0f, y + h - 10.0f, white, mpMtPagePic,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
    // The paint area starts from the page's inset of 10. With w = 1000 and margins of 0.35 and
    // 0.15 it runs from x + 360 to x + 840.
    const float left = x + 10.0f + mLeftMargin * w;
    const float right = x + w - 10.0f - mRightMargin * w;
    const float top = y + 10.0f + mTopMargin * h;
    const float bottom = y + h - 10.0f - mBottomMargin * h;
    // The order of these four boxes matters. The mask lays down the alpha that the picture, drawn
    // next over the same rectangle, is blended by, so the picture appears only where there is
    // paint.
    QzHudDisplay::drawBox(left, top, right, bottom, white, mapAlphaMaskAsset[mCurDrawMask],
                          QzHudDisplay::DRAW_MODE_ALPHA_MASK);
    if (mpSpritePic)
    {
        QzHudDisplay::drawBox(left, top, right, bottom, white, mpSpritePic, QzHudDisplay::DRAW_MODE_DEST_ALPHA_BLEND);
    }
    // The trail then takes the mask's place, and the same picture is drawn again in brown where
    // the trail is still wet.
    QzHudDisplay::drawBox(left, top, right, bottom, white, mpSnailTrailMask, QzHudDisplay::DRAW_MODE_ALPHA_MASK);
    if (mpSpritePic)
    {
        const ClColor brown = {{{155, 101, 60, 255}}};
        QzHudDisplay::drawBox(left, top, right, bottom, brown, mpSpritePic, QzHudDisplay::DRAW_MODE_DEST_ALPHA_BLEND);
    }
    const void* author = ClDevConfiguration::get("author_painting_game");
    // The count is checked before the value is read, so an entry without elements is not
    // dereferenced.
    if (author && ClDevConfiguration::getElementCount("author_painting_game") > 0 &&
        *static_cast<const int32_t*>(author) != 0)
    {
        const ClColor red = {{{255, 0, 0, 255}}};
        for (int i = 0; i < mCanvas.getTargetCount(); ++i)
        {
            const ClSpriteCaptureCanvas::ClTarget& target = mCanvas.getTarget(i);
            // Scales canvas pixels to the paint area: a target at mX = 64 of 128 falls halfway
            // between left and right, at x + 600 in the figures above.
            const float px = left + (right - left) * target.mX / float(mSpriteWidth);
            const float py = top + (bottom - top) * target.mY / float(mSpriteHeight);
            QzHudDisplay::drawBox(px - 1.0f, py - 1.0f, px + 1.0f, py + 1.0f, red, nullptr,
                                  QzHudDisplay::DRAW_MODE_TEXTURE);
        }
    }
}
