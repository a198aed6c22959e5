#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <cmath>
#include <cstring>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzHudSound.h"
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
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"

using namespace QzWidgetBuild;

ClCapturableObj* ClSpriteCaptureWidget::smpSprite = nullptr;

namespace
{
constexpr int scSize = ClSpriteCaptureCanvas::scSize;
constexpr float scQuietest = -50.0f;
const ClHashedString scDuckName{"capture"};

ClAiConstantId sTakeDamage{ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE"};
ClAiConstantId sLink{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK"};

uint8_t addCapped(uint8_t value, int amount)
{
    const int sum = value + amount;
    return uint8_t(sum > 255 ? 255 : sum);
}

// An alpha plane into an 8-bit alpha texture: alpha and intensity byte pairs
// in 4 x 4 tiles. A texture of another size or layout is left alone.
void upload(ClTextureAsset* texture, const uint8_t* plane)
{
    if (!texture)
    {
        return;
    }
    unsigned int pitch = 0;
    auto* texels = static_cast<uint8_t*>(texture->lockTexture(0, pitch));
    if (texels && pitch == unsigned(scSize) && texture->getDataSize() >= unsigned(scSize * scSize * 2))
    {
        uint8_t* out = texels;
        for (int tileY = 0; tileY < scSize; tileY += 4)
        {
            for (int tileX = 0; tileX < scSize; tileX += 4)
            {
                for (int y = tileY; y < tileY + 4; ++y)
                {
                    const uint8_t* row = plane + y * scSize + tileX;
                    out[0] = row[0];
                    out[2] = row[1];
                    out[4] = row[2];
                    out[6] = row[3];
                    out += 8;
                }
            }
        }
    }
    texture->unlockTexture(0);
}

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

const char* recordName(const ClSpriteCaptureRecord* record)
{
    return record && record->mpSpriteName ? record->mpSpriteName : "(unnamed)";
}
} // namespace

// --- the canvas ---

void ClSpriteCaptureCanvas::clear()
{
    std::memset(maMasks, 0, sizeof(maMasks));
    std::memset(maTrail, 0, sizeof(maTrail));
}

int ClSpriteCaptureCanvas::loadTargets(const ClSpriteCaptureRecord* record)
{
    mTargetCount = 0;
    int stages = record ? record->getNumStages() : 0;
    if (stages > scMaxTargets / 2)
    {
        ClDevConsole::printf("ClSpriteCaptureWidget: {yWARNING}: capture record \"%s\" has %d stages; the first %d "
                             "are used\n",
                             recordName(record), stages, scMaxTargets / 2);
        stages = scMaxTargets / 2;
    }
    for (int i = 0; i < stages * 2; ++i)
    {
        const float x = record->getPathCoordinate(i * 2);
        const float y = record->getPathCoordinate(i * 2 + 1);
        ClTarget& target = maTargets[mTargetCount++];
        target.mX = x * float(scSize);
        target.mY = y * float(scSize);
        target.mPixel = -1;
        // A point at 1.0 or outside would read past the mask.
        if (x >= 0.0f && x < 1.0f && y >= 0.0f && y < 1.0f)
        {
            const int px = int(target.mX), py = int(target.mY);
            if (px < scSize && py < scSize)
            {
                target.mPixel = py * scSize + px;
            }
        }
        if (target.mPixel < 0)
        {
            ClDevConsole::printf("ClSpriteCaptureWidget: {yWARNING}: target point %d of capture record \"%s\" (%g, %g) "
                                 "lies off the picture: it counts as a miss\n",
                                 i, recordName(record), double(x), double(y));
        }
    }
    return stages;
}

void ClSpriteCaptureCanvas::stamp(int x, int y, float radius, int drawMask, int fillMask)
{
    if (!(radius > 0.0f) || radius > float(scSize))
    {
        return;
    }
    uint8_t* draw = maMasks[drawMask & 1];
    uint8_t* fill = maMasks[fillMask & 1];
    const int left = x - int(radius);
    const int top = y - int(radius);
    const float diameter = radius * 2.0f;
    for (int j = 0; float(j) < diameter; ++j)
    {
        const int py = top + j;
        if (py <= 0 || py >= scSize - 1)
        {
            continue;
        }
        for (int i = 0; float(i) < diameter; ++i)
        {
            const int px = left + i;
            if (px <= 0 || px >= scSize - 1)
            {
                continue;
            }
            const float dx = float(i) - radius, dy = float(j) - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius)
            {
                continue;
            }
            const int a = int(255.0f - 255.0f * d / radius);
            const int index = py * scSize + px;
            fill[index] = addCapped(fill[index], a);
            draw[index] = addCapped(draw[index], a);
            maTrail[index] = addCapped(maTrail[index], a >> 2);
        }
    }
}

void ClSpriteCaptureCanvas::spread(int drawMask, int fillMask, float speed)
{
    const uint8_t* a = maMasks[drawMask & 1];
    uint8_t* b = maMasks[fillMask & 1];
    for (int y = 1; y < scSize - 1; ++y)
    {
        const uint8_t* up = a + (y - 1) * scSize;
        const uint8_t* mid = a + y * scSize;
        const uint8_t* down = a + (y + 1) * scSize;
        uint8_t* out = b + y * scSize;
        uint8_t* trail = maTrail + y * scSize;
        for (int x = 1; x < scSize - 1; ++x)
        {
            if (out[x] < 255)
            {
                const int16_t s = int16_t((up[x - 1] >> 1) + up[x] + (up[x + 1] >> 1) + mid[x - 1] + mid[x + 1] +
                                          (down[x - 1] >> 1) + down[x] + (down[x + 1] >> 1));
                const int16_t scaled = int16_t(int(float(s) * speed));
                out[x] = addCapped(out[x], scaled >> 3);
            }
            if (trail[x] > 0)
            {
                --trail[x];
            }
        }
    }
}

int ClSpriteCaptureCanvas::countHits(int mask) const
{
    const uint8_t* b = maMasks[mask & 1];
    int hits = 0;
    for (int i = 0; i < mTargetCount; ++i)
    {
        hits += maTargets[i].mPixel >= 0 && b[maTargets[i].mPixel] != 0;
    }
    return hits;
}

float ClSpriteCaptureCanvas::closestTargetDistance(float x, float y) const
{
    float best = -1.0f;
    for (int i = 0; i < mTargetCount; ++i)
    {
        const float dx = maTargets[i].mX - x, dy = maTargets[i].mY - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (best < 0.0f || d < best)
        {
            best = d;
        }
    }
    return best;
}

// --- the action ---

int ClSpriteCaptureAction::trigger(int mask)
{
    if (mpMiniGame && (mask & MASK_BACK))
    {
        mpMiniGame->exit(false);
        return mask & ~MASK_BACK;
    }
    return mask;
}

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
    clearMasks();

    mpTimer = widget<ClStopWatchWidget>(elements().createStopWatchWidget());
    add(this, mpTimer, 0.5f, 0.5f, 0.3f, 0.18f);
    ClTriggerDecorator* input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClSpriteCaptureAction* back = hudAction<ClSpriteCaptureAction>("ClSpriteCaptureWidget");
    if (input && back)
    {
        back->setSpriteCaptureWidget(this);
        input->addAction(back);
    }

    mpBrushAnchor = ClGameHudAnchorFactory::instance().createParentAnchor(0.375f, 0.6875f, 0.25f, 0.25f);
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    InScreenPointer* pointer =
        devices.getInputDevice(0) ? devices.findScreenPointer(devices.getInputDevice(0)) : nullptr;
    if (pointer)
    {
        pointer->setSensitivity(0.5f, 0.5f);
        mpBrushCursorAnchor = ClGameHudAnchorFactory::instance().createCursorAnchor(pointer, 0.375f, 0.6875f);
    }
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
    if (mpLoopRecord)
    {
        mLoopCueParams.mBankID = mpLoopRecord->getBankId();
        mLoopCueParams.mCueID = mpLoopRecord->getCueId();
    }

    ClPlayer* player = QzPlayerManagement::findPlayer(1);
    if (!player)
    {
        return;
    }
    player->getController().addControlListener(mInputListener);
    mbListening = true;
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
        if (ClPlayer* player = QzPlayerManagement::findPlayer(1))
        {
            player->getController().removeControlListener(mInputListener);
        }
        mbListening = false;
    }
    shutDownSound();
}

void ClSpriteCaptureWidget::startSpriteCaptureGame(ClCapturableObj* sprite)
{
    ClSpriteCaptureWidget* game = QzHudManagement::getNamedElement<ClSpriteCaptureWidget>(scType);
    if (game && !game->hasMasks())
    {
        ClDevConsole::printf("ClSpriteCaptureWidget: {rERROR}: no paint masks: the creature is caught without a "
                             "game\n");
        game = nullptr;
    }
    if (!game)
    {
        if (sprite)
        {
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

void ClSpriteCaptureWidget::setSprite(ClCapturableObj* sprite)
{
    smpSprite = sprite;
    mGameState = GAME_PREP;
    initCanvas();
    if (!mp3dSprite || !sprite)
    {
        return;
    }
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
        mWingMatrix = matrix;
        wingMatrix(mWingMatrix);
        mpParticleWidget->cleanUp();
        mpParticleWidget->setUp(kind->mEffectCaptureGameID ? kind->mEffectCaptureGameID : kind->mEffectWingID,
                                mWingMatrix);
    }
}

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
    unsigned int count = 0;
    const int bone = actor->getSkeleton()->GetBoneIndex(kind->mBoneID, count);
    const ClMatrix* pose = actor->getBoneToModelMatrix(bone);
    if (!pose)
    {
        return false;
    }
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
    const float m = 0.5f * (1.0f - sw / pw);
    mLeftMargin = m + 0.1f;
    mRightMargin = m - 0.1f;
    mTopMargin = mBottomMargin = 0.5f * (1.0f - sh / ph);
}

void ClSpriteCaptureWidget::showSpriteModel(bool visible)
{
    show(mp3dSprite, visible);
    show(mpParticleWidget, visible);
    if (!visible && mpParticleWidget)
    {
        mpParticleWidget->cleanUp();
    }
}

void ClSpriteCaptureWidget::notifySprite(bool won)
{
    ClDevConsole::printf("ClSpriteCaptureWidget: the game ends: %s\n", won ? "captured" : "not captured");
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

void ClSpriteCaptureWidget::exit(bool)
{
    mGameState = GAME_PREP_EXIT;
    showSpriteModel(false);
    shutDownSound();
    notifySprite(mbWon);
}

void ClSpriteCaptureWidget::tickInput(const ClControlState& state)
{
    mXaxis = state.getFloatValue(QzMakeSymbol("SPRITE_CAPTURE_X"));
    mYaxis = state.getFloatValue(QzMakeSymbol("SPRITE_CAPTURE_Y"));
    mBrushDown = state.getBooleanValue(QzMakeSymbol("SPRITE_CAPTURE_PAINT"));
}

void ClSpriteCaptureWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (ClClock::isFrozen())
    {
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        return;
    }
    if (mpTimer)
    {
        mpTimer->freeze(false);
    }
    setMargins();

    if (mGameState < GAME_PREP_EXIT)
    {
        const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
        const int behaviour = player ? player->getCurBehaviorType() : 0;
        const int takeDamage = sTakeDamage.get(), link = sLink.get();
        if ((behaviour != 0 && (behaviour == takeDamage || behaviour == link)) || ClRudi::isIGC())
        {
            exit(false);
        }
    }
    tickSound(machineDt);

    switch (mGameState)
    {
    case GAME_PREP:
        QzHudManagement::enableScreenPointer(false);
        clearMasks();
        mGameTimer = 0.0f;
        show(mpTimer, false);
        showBrushes(false, false);
        show(mpParticleWidget, false);
        if (mpTransDec)
        {
            mpTransDec->setChildStartPos(0.0f, 0.0f);
            mpTransDec->setChildEndPos(0.95f, 0.0f);
            mpTransDec->setParentStartPos(1.0f, 0.0f);
            mpTransDec->setParentEndPos(1.0f, 0.0f);
            mpTransDec->setTotalTime(1.0f);
            mpTransDec->resetCurTime();
        }
        ClAudioDuckingDB::instance().duck(scDuckName);
        mGameState = GAME_ENTER;
        break;
    case GAME_ENTER:
        resetLayout();
        mGameTimer += machineDt;
        if (mGameTimer > 1.0f)
        {
            mGameTimer = 0.0f;
            mGameState = GAME_PRE_PLAY;
        }
        break;
    case GAME_PRE_PLAY:
        mGameTimer += machineDt;
        if (mGameTimer > 1.0f)
        {
            showSpriteModel(true);
            mGameTimer = 0.0f;
            if (mpTimer)
            {
                mpTimer->resetTimer();
            }
            initSound();
            showNavigation(true);
            ClHintWidget::onTutorialEvent("XU_21_016");
            mGameState = GAME_PLAY;
        }
        break;
    case GAME_PLAY:
        show(mpTimer, true);
        tickGamePlay(machineDt, gameDt);
        break;
    case GAME_WIN:
        fillSprite();
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        showBrushes(false, false);
        mGameTimer += machineDt;
        if (mGameTimer > 2.0f)
        {
            mGameTimer = 0.0f;
            QzDialogManagement::enableDefaultCamera(false);
            QzDialogManagement::enableSpriteCaptureFilter(true);
            if (smpSprite && QzDialogManagement::activate(nullptr, smpSprite))
            {
                show(mpTimer, false);
                showNavigation(false);
                mGameState = GAME_WIN_DISCUSS;
            }
            else
            {
                showSpriteModel(false);
                notifySprite(true);
                smpSprite = nullptr;
                mGameState = GAME_PREP_EXIT;
            }
            shutDownSound();
        }
        break;
    case GAME_WIN_DISCUSS:
        if (!QzDialogManagement::isActivated())
        {
            mGameState = GAME_PREP_EXIT;
            showSpriteModel(false);
            notifySprite(true);
            smpSprite = nullptr;
        }
        break;
    case GAME_LOSS:
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        showBrushes(false, false);
        mGameTimer += machineDt;
        if (mGameTimer > 0.5f)
        {
            mGameTimer = 0.0f;
            showSpriteModel(false);
            notifySprite(false);
            shutDownSound();
            mGameState = GAME_PREP_EXIT;
        }
        break;
    case GAME_PREP_EXIT:
        QzHudManagement::disableScreenPointer();
        show(mp3dSprite, false);
        showNavigation(false);
        showBrushes(false, false);
        mGameTimer = 0.0f;
        QzHudManagement::removeFocusRequest(scType);
        if (mpTransDec)
        {
            mpTransDec->setNewChildTarget(0.0f, 0.0f);
            mpTransDec->setTotalTime(1.0f);
            mpTransDec->resetCurTime();
        }
        ClAudioDuckingDB::instance().unduck(scDuckName);
        smpSprite = nullptr;
        mGameState = GAME_EXIT;
        break;
    case GAME_EXIT:
        resetLayout();
        mGameTimer += machineDt;
        smpSprite = nullptr;
        if (mGameTimer > 1.0f)
        {
            mGameTimer = 0.0f;
            mGameState = GAME_PREP;
            QzHudManagement::deactivateElementSubtree(scType);
        }
        break;
    }
}

void ClSpriteCaptureWidget::tickGamePlay(float machineDt, float)
{
    if (mbWon)
    {
        mBlurSpeed = 1.0f;
        mGameState = GAME_WIN;
        playSound(mpSuccessRecord);
    }
    else
    {
        mBlurSpeed = 0.2f;
        if (mpTimer && mpTimer->hasExpired())
        {
            playSound(mpFailRecord);
            if (ClHintWidget* hint = QzHudManagement::getNamedElement<ClHintWidget>(ClHashedString("hint")))
            {
                hint->openHintItem(QzMakeSymbol("XU_20_029"), QzMakeSymbol("XU_20_019"), SYMBOL_NULL);
            }
            mGameState = GAME_LOSS;
        }
    }
    paint(machineDt);
    fillSprite();
}

bool ClSpriteCaptureWidget::usesPointer() const
{
    return mpBrushCursorAnchor && !isClassicController();
}

void ClSpriteCaptureWidget::paint(float dt)
{
    if (!mpBrushAnchor)
    {
        return;
    }
    const bool pointer = usesPointer();
    const float step = 0.8f * dt * (mBrushDown ? 0.32f : 1.0f);
    InAnchor* brushAnchor = pointer ? static_cast<InAnchor*>(mpBrushCursorAnchor) : mpBrushAnchor;
    if (!pointer)
    {
        auto clamp01 = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
        mpBrushAnchor->setParentXPos(clamp01(mpBrushAnchor->getParentXPos() + step * mXaxis));
        mpBrushAnchor->setParentYPos(clamp01(mpBrushAnchor->getParentYPos() - step * mYaxis));
    }
    for (ClImageWidget* brush : mapBrushWidget)
    {
        if (brush && brush->getAnchor() != brushAnchor)
        {
            brush->setAnchor(brushAnchor);
        }
        if (brush)
        {
            brush->resetLayout();
        }
    }
    showBrushes(!mBrushDown, mBrushDown);
    if (!mBrushDown)
    {
        return;
    }
    const float width = float(mSpriteWidth), height = float(mSpriteHeight);
    const float radius = 0.0234375f * width + 0.05f * width * QzRandf();

    float u = 0.0f, v = 0.0f;
    if (!pointer)
    {
        const float spanX = 1.0f - (mLeftMargin + mRightMargin);
        const float spanY = 1.0f - (mTopMargin + mBottomMargin);
        u = (mpBrushAnchor->getParentXPos() - mLeftMargin) / spanX;
        v = (mpBrushAnchor->getParentYPos() - mTopMargin) / spanY;
        // The stick may leave the canvas (the stamp then clips); a canvas with no
        // span paints nothing.
        if (!(spanX > 0.0f) || !(spanY > 0.0f) || !(u > -2.0f && u < 3.0f) || !(v > -2.0f && v < 3.0f))
        {
            return;
        }
    }
    else
    {
        const InScreenPointer* screen = mpBrushCursorAnchor->getScreenPointer();
        if (!screen)
        {
            return;
        }
        const float sx = screen->getScreenX() * QzHudDisplay::getDisplayWidth();
        const float sy = screen->getScreenY() * QzHudDisplay::getDisplayHeight();
        const float ww = getResolvedWidth(), wh = getResolvedHeight();
        u = (sx - (getResolvedXPos() + mLeftMargin * ww)) / (ww - (mLeftMargin + mRightMargin) * ww);
        v = (sy - (getResolvedYPos() + mTopMargin * wh)) / (wh - (mTopMargin + mBottomMargin) * wh);
        if (!(u >= 0.0f && u <= 1.0f) || !(v >= 0.0f && v <= 1.0f))
        {
            return;
        }
    }
    const int x = int(u * width), y = int(v * height);
    const float closest = mCanvas.closestTargetDistance(float(x), float(y));
    if (closest >= 0.0f && closest < 30.0f)
    {
        bumpPaintSound();
    }
    // The textures take the stamp with the spread that follows it.
    mCanvas.stamp(x, y, radius, mCurDrawMask, mCurFillMask);
}

void ClSpriteCaptureWidget::fillSprite()
{
    if (mCurDrawMask != 0)
    {
        mCurDrawMask = 0;
        mCurFillMask = 1;
    }
    else
    {
        mCurDrawMask = 1;
        mCurFillMask = 0;
    }
    const float speed = mBlurSpeed * (mpBrushCursorAnchor ? 0.85f : 1.0f);
    mCanvas.spread(mCurDrawMask, mCurFillMask, speed);
    if (ClSpriteCaptureCanvas::isWon(mCanvas.countHits(mCurFillMask), mNumStages))
    {
        mbWon = true;
    }
    uploadMasks();
}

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
        smpSprite = nullptr;
    }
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
    const float left = x + 10.0f + mLeftMargin * w;
    const float right = x + w - 10.0f - mRightMargin * w;
    const float top = y + 10.0f + mTopMargin * h;
    const float bottom = y + h - 10.0f - mBottomMargin * h;
    QzHudDisplay::drawBox(left, top, right, bottom, white, mapAlphaMaskAsset[mCurDrawMask],
                          QzHudDisplay::DRAW_MODE_ALPHA_MASK);
    if (mpSpritePic)
    {
        QzHudDisplay::drawBox(left, top, right, bottom, white, mpSpritePic, QzHudDisplay::DRAW_MODE_DEST_ALPHA_BLEND);
    }
    QzHudDisplay::drawBox(left, top, right, bottom, white, mpSnailTrailMask, QzHudDisplay::DRAW_MODE_ALPHA_MASK);
    if (mpSpritePic)
    {
        const ClColor brown = {{{155, 101, 60, 255}}};
        QzHudDisplay::drawBox(left, top, right, bottom, brown, mpSpritePic, QzHudDisplay::DRAW_MODE_DEST_ALPHA_BLEND);
    }
    const void* author = ClDevConfiguration::get("author_painting_game");
    if (author && ClDevConfiguration::getElementCount("author_painting_game") > 0 &&
        *static_cast<const int32_t*>(author) != 0)
    {
        const ClColor red = {{{255, 0, 0, 255}}};
        for (int i = 0; i < mCanvas.getTargetCount(); ++i)
        {
            const ClSpriteCaptureCanvas::ClTarget& target = mCanvas.getTarget(i);
            const float px = left + (right - left) * target.mX / float(mSpriteWidth);
            const float py = top + (bottom - top) * target.mY / float(mSpriteHeight);
            QzHudDisplay::drawBox(px - 1.0f, py - 1.0f, px + 1.0f, py + 1.0f, red, nullptr,
                                  QzHudDisplay::DRAW_MODE_TEXTURE);
        }
    }
}

// --- sound ---

void ClSpriteCaptureWidget::initSound()
{
    if (mpLoopRecord && !mLoopingAudioHandle)
    {
        mLoopingAudioHandle = ClAudio::allocateCue(mLoopCueParams);
        if (mLoopingAudioHandle)
        {
            ClAudio::setCueVolume(mLoopingAudioHandle, scQuietest, scQuietest);
            ClAudio::keyOnCue(mLoopingAudioHandle);
        }
    }
    mTargetVolume = scQuietest;
}

void ClSpriteCaptureWidget::tickSound(float dt)
{
    if (!mLoopingAudioHandle)
    {
        return;
    }
    if (!ClAudio::isCuePlaying(mLoopingAudioHandle))
    {
        ClAudio::keyOnCue(mLoopingAudioHandle);
    }
    float leftVolume = 0.0f, rightVolume = 0.0f;
    ClAudio::getCueVolume(mLoopingAudioHandle, leftVolume, rightVolume);
    const float current = 0.5f * (leftVolume + rightVolume);
    float next = current < mTargetVolume ? current + 200.0f * dt : current - 20.0f * dt;
    next = next < scQuietest ? scQuietest : next;
    if (current >= mTargetVolume)
    {
        mTargetVolume = scQuietest;
    }
    next = next > 0.0f ? 0.0f : next;
    ClAudio::setCueVolume(mLoopingAudioHandle, next, next);
}

void ClSpriteCaptureWidget::bumpPaintSound()
{
    if (!mLoopingAudioHandle)
    {
        return;
    }
    float leftVolume = 0.0f, rightVolume = 0.0f;
    ClAudio::getCueVolume(mLoopingAudioHandle, leftVolume, rightVolume);
    const float target = 0.5f * (leftVolume + rightVolume) + 10.0f;
    mTargetVolume = target > -1.0f ? -1.0f : target;
}

void ClSpriteCaptureWidget::shutDownSound()
{
    if (mLoopingAudioHandle)
    {
        ClAudio::keyOffCue(mLoopingAudioHandle);
        ClAudio::releaseCue(mLoopingAudioHandle);
    }
    mLoopingAudioHandle = 0;
}

void ClSpriteCaptureWidget::playSound(const ClAudioHookRecord* record)
{
    if (record)
    {
        QzHudSound::add(unsigned(record->getBankId()), unsigned(record->getCueId()), unsigned(record->getPriority()));
    }
}
