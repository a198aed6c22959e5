/*
 * Loads one figure from loose files under "ww", animates it and draws it each frame under an
 * ambient light and a sun. On entry the mode sets up the engine, lights, player controls and draw
 * pool, reads the files into shared file-scope data, and then lets the instance make its assets
 * over those bytes. A control listener keeps writing the pad's state into the same data. Each
 * frame reads that state, moves either the lights or the camera, passes the lights on, then ticks
 * and draws the instance between the shader system's begin and end calls.
 */
#include "Tarvo/Mode/ClGameModeRuvoViewer.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include <new>

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzString.h"
#include "Tarvo/Mode/QzLoadFile.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "Tarvo/AI/ClAiConstants.h"

namespace
{
constexpr unsigned int scNameSize = 256;
constexpr float scDegreesToRadians = 3.14159265f / 180.0f;
// Applies to camera movement only; turning uses the full time step.
constexpr float scSlowMotion = 0.1f;
constexpr float scLightStep = 0.1f;
constexpr float scSunTurnStep = 0.1f;
// The z of the sun's direction is held at or below this negative value, so the sun keeps shining
// downward.
constexpr float scSunHighest = -0.31f;
// A movement control reading of 40 counts as 1.0, and 20 as 0.5.
constexpr float scStickScale = 40.0f;
// Turns the analog up control into two switches: above 20 is up, below -20 is down, and anything
// between sets neither.
constexpr float scMoveThreshold = 20.0f;

// One loose file in memory. mpData stays null until a load succeeds, and that null is how the rest
// of the code knows the file is missing.
struct ClLoadedAsset
{
    // The name relative to "ww\", without that prefix.
    char maFile[scNameSize];
    char* mpData;
    int mSize;
};

// The one figure the viewer shows: its assets made over the loaded files, its
// actor and the owner that carries its location.
struct ClRuvoViewerInstance
{
    // Room for the asset objects only; the file bytes they stand over lie in their own buffers.
    static constexpr unsigned int scAssetObjectBytes = 1024;

    // The actor is given the address of a sibling member, so an instance has to stay where it was
    // constructed.
    ClRuvoViewerInstance() { mRuvoActor.setOwner(&mAttributeObj); }
    void init(const ClVector3d& position);
    void tick(float dt);
    void draw(ClCamera& camera);
    // init takes the draw attribute last, so having one implies that the assets and the actor's
    // figure exist too.
    bool isReady() const { return mpDrawAttrib != nullptr; }

    ClActorInitData mInitData;
    ClRuvoActor mRuvoActor;
    ClAttributeObj mAttributeObj;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    ClVector3d mOffset{0.0f, 0.0f, 0.0f};
    bool mbUseOffset = false;
    ClVector3d mStartPosition{0.0f, 0.0f, 0.0f};
    alignas(16) uint8_t maAssetObjects[scAssetObjectBytes];
};

// Kept in one file-scope object so that the static methods, the control callback among them, can
// reach it without a mode object.
struct ClRuvoViewerData
{
    ClLoadedAsset maAssets[ClGameModeRuvoViewer::eAssetCount];
    // The animation names of the figure text, from "ww/dev/animId.sau".
    ClAiConstantsAsset* mpAnimIds;
    char maFigureName[scNameSize];
    // Written by onControls and read by tick, so a frame works with whatever the last callback
    // left here.
    ClRuvoViewerControls mControls;
    ClVector3d mSunDirection;
    ClRuvoViewerInstance* mpInstance;
};
ClRuvoViewerData sData;
ClRuvoViewerCamera sCamera;
ClFunctionListener<ClControlState> sControlListener;

float sLightAmbientVal = 0.5f;
float sLightSunVal = 0.5f;
const ClVector3d sCharacterStartPosition(0.0f, 0.0f, 0.0f);
const ClVector3d sCameraStartPosition(0.0f, -24.0f, 4.0f);
char saAnimationBaseName[scNameSize];
bool sbShowText = true;
float timeFactor = 1.0f;
// Negative means all segments; the figure text then takes its mixer input lines from segment 0.
int currentSegment = -1;
// Longest step the actor is ticked by: a frame of 0.1 s moves the animation on by only 0.033 s, so
// a long stall does not make the figure jump.
const float sDeltaLock = 1.0f / 30.0f;
ClEngineLightProperties sDefaultAmbientProperties;
ClEngineLightProperties sDefaultSunProperties;

float clamp01(float value)
{
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// Adds or takes off whole turns until the angle lies from -180 to 180, both ends included: 190
// becomes -170, and -540 becomes -180. The loops run once for each excess turn, which suits angles
// that change a little each frame.
float wrapDegrees(float angle)
{
    while (angle > 180.0f)
    {
        angle -= 360.0f;
    }
    while (angle < -180.0f)
    {
        angle += 360.0f;
    }
    return angle;
}

// The first of the names (each formed with the base name) that loads.
bool loadFirst(ClGameModeRuvoViewer::eAsset asset, const char* base, std::initializer_list<const char*> formats)
{
    ClLoadedAsset& slot = sData.maAssets[asset];
    // The order of the list is the order of preference: with "%sMed.wbi" before "%s.wbi", the
    // second is tried only if the first does not load.
    for (const char* format : formats)
    {
        char name[scNameSize];
        char path[scNameSize];
        // The base is put into the format first and the folder added after: base "actors\abc" with
        // "%sGloss.wbi" gives "ww\actors\abcGloss.wbi".
        QzSnprintf(name, sizeof(name), format, base);
        QzSnprintf(path, sizeof(path), "ww\\%s", name);
        char* data = nullptr;
        const int size = QzLoadFile(path, &data, -1, true);
        // An empty file counts as a failure, just like a negative size, and the next name is
        // tried. The slot is written only on success.
        if (size > 0)
        {
            QzStrcpy(slot.maFile, sizeof(slot.maFile), name);
            slot.mpData = data;
            slot.mSize = size;
            return true;
        }
    }
    return false;
}

bool loaded(ClGameModeRuvoViewer::eAsset asset)
{
    return sData.maAssets[asset].mpData != nullptr;
}

// The key data of each animation set the list names but does not carry, from
// "anims\<set name>.wia", for the model ids the viewer can play.
void loadAnimationSets(const ClAnimBin& list)
{
    constexpr unsigned int scModelIds = 512;
    // Ids 0 to 511 are probed, and the list says which exist, so a gap in the numbering costs no
    // file access.
    for (unsigned int id = 0; id < scModelIds; ++id)
    {
        if (!list.animExistsForModel(id))
        {
            continue;
        }
        // Sets are resolved in place once; the viewer's own list is writable.
        auto* const set = const_cast<ClAnimSetHeader*>(list.getAnimSetHeader(id, 0));
        // Sets that already carry their key data need no file and are left untouched.
        if (!set || ClAnimBin::getAnimData(set))
        {
            continue;
        }
        // The name may fill its whole field without a terminator, so it is copied into a buffer
        // one byte longer and ended there before it is used as a string.
        char name[sizeof(set->maAnimName) + 1];
        std::memcpy(name, set->maAnimName, sizeof(set->maAnimName));
        name[sizeof(set->maAnimName)] = '\0';
        if (!name[0])
        {
            ClDevConsole::printf("RUVO viewer: {yWARNING}: animation %u has neither key data nor a name\n", id);
            continue;
        }
        char path[scNameSize];
        QzSnprintf(path, sizeof(path), "ww\\anims\\%s.wia", name);
        char* data = nullptr;
        const int size = QzLoadFile(path, &data, -1, true);
        // A missing file is passed over without a message: the set stays without key data and the
        // remaining ids are still tried.
        if (size <= 0)
        {
            continue;
        }
        const auto* const keys = reinterpret_cast<const ClAnimDataHeader*>(data);
        // The header is checked against the number of bytes read before the set may refer to them;
        // a file cut short must not be played.
        if (!keys->verify(static_cast<uint32_t>(size)))
        {
            ClDevConsole::printf("RUVO viewer: {rError:} {g%s} is not whole key data\n", path);
            continue;
        }
        // From here on the set uses the loaded buffer, so the buffer is kept and must not be freed
        // while the figure can play.
        set->mpAnimData.set(keys);
    }
}

// An asset of the type over a loaded file; null when the file is missing or refused.
template <typename T> T* looseAsset(ClGameModeRuvoViewer::eAsset asset, const char* type, ClAssetBuffer& buffer)
{
    ClLoadedAsset& file = sData.maAssets[asset];
    if (!file.mpData)
    {
        return nullptr;
    }
    // The asset object goes into the buffer while the file's bytes are handed over as they are.
    // Casting a null pointer gives null again, so a refused file and an asset of another type both
    // end in the message below.
    InAsset* spawned = QzAssetRepository::spawnLooseAsset(QzMakeSymbol(type), file.mpData,
                                                          static_cast<unsigned int>(file.mSize), file.maFile, &buffer);
    T* typed = dynamic_cast<T*>(spawned);
    if (!typed)
    {
        ClDevConsole::printf("RUVO viewer: {rError:} {g%s} is not a usable %s\n", file.maFile, type);
    }
    return typed;
}
// The animation-id table from its loose file, when the disc has one.
void loadAnimationIds()
{
    // Takes away the earlier table first, so that none of the early returns below leaves it in
    // use.
    ClAiConstants::manualInitialize(ClAiConstants::eAnimations, nullptr);
    sData.mpAnimIds = nullptr;
    char* text = nullptr;
    const int size = QzLoadFile("ww/dev/animId.sau", &text, -1);
    if (size <= 0)
    {
        return;
    }
    // The asset and its table: a name takes at least two bytes of the text.
    const unsigned int bytes = sizeof(ClAiConstantsAsset) + 1024u + 16u * static_cast<unsigned int>(size);
    // Size from the sum above: a text of 1000 bytes asks for the asset object plus 1024 + 16000 =
    // 17024 bytes.
    void* memory = ClMemory::allocate(bytes, 16);
    if (!memory)
    {
        ClDevConsole::printf("RUVO viewer: {rError:} no memory for the animation ids\n");
        return;
    }
    ClAssetBuffer buffer(memory, bytes);
    InAsset* spawned = QzAssetRepository::spawnLooseAsset(QzMakeSymbol("AiConstants"), text,
                                                          static_cast<unsigned int>(size), "animId.sau", &buffer);
    sData.mpAnimIds = dynamic_cast<ClAiConstantsAsset*>(spawned);
    // Covers both a text that was refused and an asset of another type. The shared table then
    // stays null, and the figure text shows numbers where it finds no names.
    if (!sData.mpAnimIds)
    {
        ClDevConsole::printf("RUVO viewer: {rError:} {gww/dev/animId.sau} is not a usable id table\n");
        return;
    }
    ClAiConstants::manualInitialize(ClAiConstants::eAnimations, sData.mpAnimIds);
}

// One more line of the figure text; none past the last.
__attribute__((format(printf, 2, 3))) void addFigureTextLine(ClGameModeRuvoViewer::ClFigureText& text,
                                                             const char* format, ...)
{
    if (text.mCount >= ClGameModeRuvoViewer::ClFigureText::scMaxLines)
    {
        return;
    }
    va_list args;
    va_start(args, format);
    // The next free line is chosen and counted in one step. Its size goes along as the limit, so
    // long text is cut instead of running into the following line.
    QzVsnprintf(text.maLines[text.mCount++], ClGameModeRuvoViewer::ClFigureText::scLineSize, format, args);
    va_end(args);
}

// An animation's name from the id table, else its number.
const char* animationName(int anim, char (&scratch)[16])
{
    // A negative index means no animation is resolved, so it is not looked up and appears as a
    // number.
    const char* name = anim >= 0 ? ClAiConstants::idToString(ClAiConstants::eAnimations, anim) : nullptr;
    if (name)
    {
        return name;
    }
    // The text lives in the caller's scratch and holds only until that scratch is used again, so a
    // caller must format its line before asking for another name.
    QzSnprintf(scratch, sizeof(scratch), "%d", anim);
    return scratch;
}
} // namespace

// Makes the asset objects, then the actor, then the draw attribute, and returns at the first stage
// that fails. mpDrawAttrib is then still null, so isReady stays false and tick and draw do
// nothing. loadAssets must have filled the slots before this runs.
void ClRuvoViewerInstance::init(const ClVector3d& position)
{
    if (ClInputController* controller = QzControllerManagement::getController(0))
    {
        controller->updateTranslatorFromFile(QzFreestyleControlMap);
    }
    mStartPosition = position;
    mAttributeObj.setPosition(position);
    mInitData.reset();
    // All the asset objects below share this one buffer, so another asset type added here also
    // needs room in scAssetObjectBytes.
    ClAssetBuffer buffer(maAssetObjects, sizeof(maAssetObjects));
    ClLoadedAsset& list = sData.maAssets[ClGameModeRuvoViewer::eAnimationList];
    if (list.mpData && buffer.alignBuffer(16))
    {
        // The address is read before the allocation, because allocating moves the current position
        // past the object.
        void* memory = buffer.getCurrentPosition();
        if (buffer.allocateBuffer(sizeof(ClAnimationListAsset)))
        {
            auto* anims = new (memory) ClAnimationListAsset(list.mpData, static_cast<uint32_t>(list.mSize));
            // Both steps must succeed before the headers are walked for missing key data. A list
            // that fails is not handed to the actor, and its null pointer ends init further down.
            if (anims->initialize(nullptr) && anims->postInitialize())
            {
                loadAnimationSets(*anims->getData());
                mInitData.mpAnimAsset = anims;
            }
            else
            {
                ClDevConsole::printf("RUVO viewer: {rError:} {g%s} is not a usable animation list\n", list.maFile);
            }
        }
    }
    mInitData.mpModelAsset = looseAsset<ClModelAsset>(ClGameModeRuvoViewer::eModel, "Mesh", buffer);
    mInitData.mpDiffuseTextureAsset = looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eTexture, "Image", buffer);
    mInitData.mpGlossTextureAsset = looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eGloss, "Image", buffer);
    mInitData.mpHeadDiffuseTextureAsset = looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eHead, "Image", buffer);
    mInitData.mpHeadGlossTextureAsset = looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eHeadGloss, "Image", buffer);
    mInitData.mpExtraTextureAsset1 = looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eEnvironmentMap, "Image", buffer);
    mInitData.mpExtraTextureAsset2 =
        looseAsset<ClTextureAsset>(ClGameModeRuvoViewer::eEnvironmentMask, "Image", buffer);
    // The animation list, the model and the diffuse texture are required. The gloss, head and
    // extra textures are optional and go to the actor as null when their files are missing.
    if (!mInitData.mpAnimAsset || !mInitData.mpModelAsset || !mInitData.mpDiffuseTextureAsset)
    {
        return;
    }
    mRuvoActor.initialize(mInitData, false, nullptr);
    if (!mRuvoActor.hasFigure())
    {
        return;
    }
    mRuvoActor.setRuvoAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
    // Needs the pool that enter prepares. If the pool gives nothing, the figure exists but counts
    // as not ready and is not drawn.
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        ClVector3d minimum;
        ClVector3d maximum;
        mRuvoActor.getVisibilityExtents(mAttributeObj.mLocation.mMatrix, minimum, maximum);
        // The attribute gets its bounds before it is added to the draw manager, so it is not
        // registered with an unset box.
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, &mAttributeObj, false);
    }
}

void ClRuvoViewerInstance::tick(float dt)
{
    if (!isReady())
    {
        return;
    }
    // Animation comes first, since it may move the owner; the position is put back right after it,
    // before the matrix is passed on.
    mRuvoActor.tick(dt < sDeltaLock ? dt : sDeltaLock);
    // Parent translation is not allowed: the figure stays where it was put.
    mAttributeObj.setPosition(mbUseOffset ? mOffset : mStartPosition);
    mRuvoActor.updatePosition(0.0f, ClActor::eKeepOwner);
    // The matrix is taken once the owner is back in place and before buildActor, so that the
    // figure is built where it is to be drawn.
    mRuvoActor.setMatrix(mAttributeObj.mLocation.mMatrix);
    mRuvoActor.buildActor();
    ClVector3d minimum;
    ClVector3d maximum;
    // The box is measured again each frame because it changes with the pose, and draw tests this
    // box against the camera.
    mRuvoActor.getVisibilityExtents(mAttributeObj.mLocation.mMatrix, minimum, maximum);
    mpDrawAttrib->setVisibilityAabb(minimum, maximum);
}

void ClRuvoViewerInstance::draw(ClCamera& camera)
{
    if (isReady() && mpDrawAttrib->isVisible(&camera, nullptr))
    {
        mRuvoActor.draw(camera, 0, 0);
    }
}

// Serves both as first set-up and as reset, so it writes the angles and speeds again along with
// the position. The inversion setting and the follow pointer keep their values.
void ClRuvoViewerCamera::initialize(const ClVector3d& position)
{
    mPosition = position;
    maDirection[0] = 0.0f;
    maDirection[1] = 0.0f;
    mMoveForwardBackwardSpeed = 60.0f;
    mMoveLeftRightSpeed = 20.0f;
    mMoveUpDownSpeed = 20.0f;
    mTurnUpDownSpeed = 40.0f;
    mTurnLeftRightSpeed = 90.0f;
    mCamera.init();
    mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::ViewportType(2));
    // 0.785398 is a quarter of pi, an angle of 45 degrees in radians.
    mCamera.projection(0.785398f, ClDisplay::smWidth, ClDisplay::smHeight, 0.5f, 256.0f);
    mCamera.setDrawContext(ClCamera::eDrawContextMain);
    mCamera.set(mPosition, 0.0f, 0.0f);
}

void ClRuvoViewerCamera::tick(float dt, const ClRuvoViewerControls& controls)
{
    // The update goes on after a reset, so a stick that is held moves the camera off the start
    // position in the same frame.
    if (controls.mbResetCamera)
    {
        initialize(sCameraStartPosition);
    }
    // Turn speeds are in degrees per second: 40 at full stick over 1/30 s turns the view by 1.33
    // degrees.
    const float turn = mTurnUpDownSpeed * dt * controls.mRightY;
    maDirection[0] = wrapDegrees(maDirection[0] + (mIsTurnUpDownInverted ? -turn : turn));
    // A growing yaw swings the forward direction from +y toward -x, so the stick value is
    // subtracted to make a positive one turn toward +x.
    maDirection[1] = wrapDegrees(maDirection[1] - mTurnLeftRightSpeed * dt * controls.mRightX);
    if (controls.mbSlowMotion)
    {
        // The step is shrunk only after the turn has been worked out, so slow motion leaves aiming
        // at full speed. Over 1/30 s a forward step of 2 units becomes 0.2.
        dt *= scSlowMotion;
    }
    // Turned about X by the pitch, then about Z by the yaw.
    const float pitch = maDirection[0] * scDegreesToRadians, yaw = maDirection[1] * scDegreesToRadians;
    // Uses the same angles that go to the camera below, so movement follows the view. With pitch 0
    // and yaw 90 degrees, a forward step of (0, 2, 0) becomes (-2, 0, 0).
    auto turnVector = [&](float x, float y, float z)
    {
        const float y1 = y * std::cos(pitch) - z * std::sin(pitch);
        const float z1 = y * std::sin(pitch) + z * std::cos(pitch);
        return ClVector3d(x * std::cos(yaw) - y1 * std::sin(yaw), x * std::sin(yaw) + y1 * std::cos(yaw), z1);
    };
    const ClVector3d forward = turnVector(0.0f, mMoveForwardBackwardSpeed * dt, 0.0f);
    const ClVector3d side = turnVector(mMoveLeftRightSpeed * dt, 0.0f, 0.0f);
    const ClVector3d up = turnVector(0.0f, 0.0f, mMoveUpDownSpeed * dt);
    mPosition.x += forward.x * controls.mLeftY + side.x * controls.mLeftX;
    mPosition.y += forward.y * controls.mLeftY + side.y * controls.mLeftX;
    mPosition.z += forward.z * controls.mLeftY + side.z * controls.mLeftX;
    // onControls sets at most one of the two flags; if both were set, up would win.
    const float vertical = controls.mbMoveUp ? 1.0f : controls.mbMoveDown ? -1.0f : 0.0f;
    mPosition.x += up.x * vertical;
    mPosition.y += up.y * vertical;
    mPosition.z += up.z * vertical;
    // The camera takes radians here, while maDirection stays in degrees for the wrapping and the
    // speeds.
    mCamera.set(mPosition, pitch, yaw);
    mCamera.tick();
}

const char* ClGameModeRuvoViewer::getAssetFile(eAsset asset)
{
    // An index of eAssetCount or more gives an empty string instead of reading past the table.
    return asset < eAssetCount ? sData.maAssets[asset].maFile : "";
}

bool ClGameModeRuvoViewer::hasAsset(eAsset asset)
{
    return asset < eAssetCount && loaded(asset);
}

float ClGameModeRuvoViewer::getAmbientLevel()
{
    return sLightAmbientVal;
}

float ClGameModeRuvoViewer::getSunLevel()
{
    return sLightSunVal;
}

const ClRuvoViewerCamera& ClGameModeRuvoViewer::getCamera()
{
    return sCamera;
}

void ClGameModeRuvoViewer::tweakLights(const ClRuvoViewerControls& controls)
{
    // The step is per call and not scaled by time: a full stick changes a level by 0.1, so going
    // from 0.5 to 1.0 takes about five frames. Clamping stops the level at 0 and 1 while the stick
    // is held.
    sLightAmbientVal = clamp01(sLightAmbientVal + scLightStep * controls.mLeftY);
    sLightSunVal = clamp01(sLightSunVal + scLightStep * controls.mLeftX);
    // The sun turns about Y, then about Z; it never rises above its limit.
    ClVector3d& sun = sData.mSunDirection;
    // These angles are radians per call, so a full stick turns the sun by about 5.7 degrees.
    const float ay = scSunTurnStep * controls.mRightY, az = scSunTurnStep * controls.mRightX;
    // x1 and z1 both need the old x and z, so they are worked out before the vector is
    // overwritten.
    const float x1 = sun.x * std::cos(ay) + sun.z * std::sin(ay);
    const float z1 = -sun.x * std::sin(ay) + sun.z * std::cos(ay);
    // Turning about Z leaves z alone, so the limit can be applied to z1 directly: a z1 of -0.2 is
    // stored as -0.31, while -0.5 is kept.
    sun = ClVector3d(x1 * std::cos(az) - sun.y * std::sin(az), x1 * std::sin(az) + sun.y * std::cos(az),
                     z1 > scSunHighest ? scSunHighest : z1);
}

// Called by the controller through sControlListener. It rewrites each field of the controls, so a
// released button or centred stick clears itself at the next call without a separate reset.
void ClGameModeRuvoViewer::onControls(const ClControlState& state)
{
    ClRuvoViewerControls& c = sData.mControls;
    c.mRightX = state.getFloatValue(QzMakeSymbol("CAMERA_YAW"));
    c.mRightY = state.getFloatValue(QzMakeSymbol("CAMERA_PITCH"));
    // The movement controls are scaled down to the range that the camera speeds and light steps
    // are meant for; the two turning values above are used as they come.
    c.mLeftX = state.getFloatValue(QzMakeSymbol("DEBUG_CAMERA_LEFT")) / scStickScale;
    c.mLeftY = state.getFloatValue(QzMakeSymbol("DEBUG_CAMERA_FORWARD")) / scStickScale;
    const float up = state.getFloatValue(QzMakeSymbol("DEBUG_CAMERA_UP"));
    c.mbMoveUp = up > scMoveThreshold;
    c.mbMoveDown = up < -scMoveThreshold;
    c.mbLightTweak = state.getBooleanValue(QzMakeSymbol("DEBUG_LIGHT_MODIFY"));
    c.mbAddInstance = state.getBooleanValue(QzMakeSymbol("DEBUG_LIGHT_ADD"));
    c.mbRemoveInstance = state.getBooleanValue(QzMakeSymbol("DEBUG_LIGHT_REMOVE"));
    // Two general debug controls get a meaning of their own here: the teleport control slows
    // camera movement, and the activate control puts the camera back at its start.
    c.mbSlowMotion = state.getBooleanValue(QzMakeSymbol("DEBUG_CAMERA_TELEPORT_SUBJECT"));
    c.mbResetCamera = state.getBooleanValue(QzMakeSymbol("DEBUG_CAMERA_ACTIVATE"));
}

// Only reads files into the slots; init makes the assets from them later. Each slot is emptied
// first, so a file that is not found leaves null data and not that of an earlier figure.
void ClGameModeRuvoViewer::loadAssets(const char* name, const char* animationName)
{
    for (ClLoadedAsset& asset : sData.maAssets)
    {
        asset = ClLoadedAsset{};
    }
    // The sets the list does not carry load once the list is checked (init).
    loadFirst(eAnimationList, animationName, {"%s.wia"});
    const char* geometry = static_cast<const char*>(ClDevConfiguration::get("VIEWER_RUVO_GEOMETRY"));
    // The geometry variable replaces the model alone, and the textures still follow the figure's
    // name. Its format adds "actors\" because the variable is a bare name, while the name passed
    // in already has that folder.
    if (geometry)
    {
        loadFirst(eModel, geometry, {"actors\\%s.wig"});
    }
    else
    {
        loadFirst(eModel, name, {"%s.wig"});
    }
    // Results are not checked here: a failed load leaves its slot empty, and init decides which
    // empty slots matter.
    loadFirst(eTexture, name, {"%sMed.wbi", "%s.wbi"});
    loadFirst(eGloss, name, {"%sGloss.wbi"});
    loadFirst(eHead, name, {"%sHead.wbi"});
    loadFirst(eHeadGloss, name, {"%sHeadGloss.wbi"});
    loadFirst(eEnvironmentMap, name, {"%sEnvmpa.wbi"});
    loadFirst(eEnvironmentMask, name, {"%sEnvmapMask.wbi"});
    // The self-illumination and lava images share the two environment slots and are tried only if
    // neither environment file was found. With a map but no mask, the mask slot stays empty.
    if (!loaded(eEnvironmentMap) && !loaded(eEnvironmentMask))
    {
        loadFirst(eEnvironmentMap, name, {"%sSelfIllumination.wbi"});
        loadFirst(eEnvironmentMask, name, {"%sLava.wbi"});
    }
}

void ClGameModeRuvoViewer::enter()
{
    ClDevConsole::printf("INFO: Ruvo Viewer\n");
    ClEngine::smpEngine->initializeBeforeLoad(true);
    ClEngine::smpEngine->initializeAfterLoad(true, false);
    sLightAmbientVal = 0.5f;
    sLightSunVal = 0.5f;
    // The root of 2.25 is 1.5, so the sun starts along (-0.333, 0.667, -0.667), a unit vector
    // whose z already lies below the limit of -0.31.
    const float length = std::sqrt(0.25f + 1.0f + 1.0f);
    sData.mSunDirection = ClVector3d(-0.5f / length, 1.0f / length, -1.0f / length);
    // An empty name stands for no figure. The mode still starts then, with the lights, camera and
    // text but nothing loaded.
    sData.maFigureName[0] = '\0';
    if (const char* figure = static_cast<const char*>(ClDevConfiguration::get("VIEWER_RUVO")))
    {
        QzSnprintf(sData.maFigureName, sizeof(sData.maFigureName), "actors\\%s", figure);
    }
    else
    {
        ClDevConsole::printf("RUVO viewer: *** {rError:} Configuration variable {vVIEWER_RUVO} not set ***\n");
    }
    const char* animation = static_cast<const char*>(ClDevConfiguration::get("VIEWER_RUVO_ANIMATION"));
    if (animation)
    {
        QzSnprintf(saAnimationBaseName, sizeof(saAnimationBaseName), "actors\\%s", animation);
    }
    else
    {
        // Without an animation variable the list is looked up under the figure's own name, which
        // already includes "actors\".
        QzStrcpy(saAnimationBaseName, sizeof(saAnimationBaseName), sData.maFigureName);
    }
    loadAnimationIds();
    sData.mControls = ClRuvoViewerControls{};
    // Reads the light levels and the sun direction, so it has to follow their set-up above.
    updateLights();
    // The shadow code gets the opposite vector, pointing from the figure toward the sun.
    ClRuvoFigureWii::setShadowLightDir(
        ClVector3d(-sData.mSunDirection.x, -sData.mSunDirection.y, -sData.mSunDirection.z));
    // Set before the listener is added, so that the controller has no chance to call it without a
    // function.
    sControlListener.mpFunction = onControls;
    ClInputController* controller = QzControllerManagement::getController(0);
    // If player 1 or the controller is missing, no listener is added here; the controls keep the
    // zeros set above and the camera stays where it starts.
    if (ClPlayer* player = QzPlayerManagement::findPlayer(1); player && controller)
    {
        player->setController(controller);
        controller->addControlListener(sControlListener);
    }
    // Must come before the instance's init, which takes its draw attribute from this pool.
    ClDrawManager::smManager.initializePool(2);
    void* memory = ClMemory::allocate(sizeof(ClRuvoViewerInstance), 4096);
    // Constructed in place in the raw block. On failure the pointer is null, which the later uses
    // test, so the viewer runs on without a figure.
    sData.mpInstance = memory ? new (memory) ClRuvoViewerInstance() : nullptr;
    if (!sData.mpInstance)
    {
        ClDevConsole::printf("RUVO viewer: {rError:} no memory for the figure\n");
    }
    ClVector3d cameraStart = sCameraStartPosition;
    if (sData.maFigureName[0])
    {
        // The files have to be in their slots before init below makes assets from them.
        loadAssets(sData.maFigureName, saAnimationBaseName);
        if (sData.mpInstance)
        {
            sData.mpInstance->init(sCharacterStartPosition);
        }
    }
    if (sData.mpInstance && sData.mpInstance->isReady())
    {
        // Far enough back to see the whole box.
        ClVector3d minimum;
        ClVector3d maximum;
        ClMatrix identity;
        identity.loadIdentity();
        // With the identity matrix the box is measured about the origin, which is also where the
        // figure is placed.
        sData.mpInstance->mRuvoActor.getVisibilityExtents(identity, minimum, maximum);
        float reach = 24.0f;
        // Takes the largest absolute x or y, but at least 24: extents of -3, -40, 3 and 10 put the
        // camera at y = -40, while a small figure keeps -24. Height does not count.
        for (const float extent : {minimum.x, minimum.y, maximum.x, maximum.y})
        {
            reach = std::fabs(extent) > reach ? std::fabs(extent) : reach;
        }
        cameraStart.y = -reach;
    }
    sCamera.initialize(cameraStart);
    ClConsole::disable();
}

void ClGameModeRuvoViewer::updateLights()
{
    ClEngineLightProperties& ambient = sDefaultAmbientProperties;
    // Starting from default values each time means that no field from an earlier call stays
    // behind. One level fills all three colour channels, so the light is a shade of grey.
    ambient = ClEngineLightProperties{};
    ambient.mType = ClEngineLightProperties::eTypeAmbient;
    ambient.mMinColor = ambient.mMaxColor = ClVector3d(sLightAmbientVal, sLightAmbientVal, sLightAmbientVal);
    ambient.mMinRadius = ambient.mMaxRadius = 100000.0f;
    ClEngineLightProperties& sun = sDefaultSunProperties;
    sun = ClEngineLightProperties{};
    sun.mType = ClEngineLightProperties::eTypeSun;
    // For the sun, the position field carries a direction.
    sun.mPosition = sData.mSunDirection;
    sun.mMinColor = sun.mMaxColor = ClVector3d(sLightSunVal, sLightSunVal, sLightSunVal);
    sun.mMinRadius = sun.mMaxRadius = 100000.0f;
    ClDynamicLightManager::setAmbientProperties(ambient);
    ClDynamicLightManager::setSunProperties(sun);
}

void ClGameModeRuvoViewer::buildFigureText(ClFigureText& text)
{
    text.mCount = 0;
    const ClRuvoViewerInstance* instance = sData.mpInstance;
    // Without an instance the start position stands in, so the distance can still be shown.
    const ClVector3d at = instance ? instance->mAttributeObj.mLocation.mPosition : sCharacterStartPosition;
    const ClVector3d d = sCamera.mPosition - at;
    addFigureTextLine(text, "TIME MULTIPLIER: %1.3f", double(timeFactor));
    addFigureTextLine(text, "DISTANCE: %.2f", double(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)));
    // Time and distance need no figure; the lines below read the actor and need one that was
    // built.
    if (!instance || !instance->isReady())
    {
        return;
    }
    const ClRuvoActor& actor = instance->mRuvoActor;
    addFigureTextLine(text, "SKELETAL LOD: %2d", actor.mCurrentSkeletalLOD);
    addFigureTextLine(text, "MODEL LOD: %2d", actor.mCurrentModelLOD);
    addFigureTextLine(text, "HEAD: %s", actor.hasHighResHead() ? "High Res" : "Low Res");
    if (currentSegment < 0)
    {
        addFigureTextLine(text, "EDITING ALL SEGMENTS");
    }
    else
    {
        addFigureTextLine(text, "EDITING SEGMENT: %d", currentSegment);
    }
    const ClRuvoSkeleton* skeleton = actor.getSkeleton();
    const ClMixer* mixer = skeleton ? skeleton->mpMixer : nullptr;
    if (!mixer)
    {
        return;
    }
    // Slots 0 and 1 hold the keyframe inputs, 2 the lip lock, 3 the head tracking.
    const auto keyframe = [](const ClMixer::Segment& segment, unsigned int slot)
    { return static_cast<const ClMixerInputKeyframe*>(segment.mapMixerInput[slot]); };
    char scratch[16];
    for (uint32_t s = 0; s < mixer->mNumSegments; ++s)
    {
        const ClMixer::Segment& segment = mixer->maSegment[s];
        addFigureTextLine(text, "SEGMENT: %d", int(s));
        const ClMixerInputKeyframe* primary = keyframe(segment, 0);
        // This line appears only during a blend, whereas the "MI" lines at the end give the factor
        // in either case.
        if (primary && primary->mBlending)
        {
            addFigureTextLine(text, "  BLENDING: %1.3f", double(primary->mBlendFactor));
        }
        for (unsigned int k = 0; k < ClMixer::scSlots; ++k)
        {
            if (!mixer->isActive(segment.mapMixerInput[k]))
            {
                continue;
            }
            // The slot number is what makes the cast valid: it is unchecked, so it may be used on
            // slots 0 and 1 only.
            if (k < 2)
            {
                addFigureTextLine(text, "  %s", animationName(keyframe(segment, k)->mUnresolvedIndex, scratch));
            }
            else
            {
                addFigureTextLine(text, k == 2 ? "  LIPLOCK" : "  HEADTRACK");
            }
        }
    }
    // The two keyframe inputs of the segment being edited (the first when all are).
    const uint32_t edited = currentSegment >= 0 ? uint32_t(currentSegment) : 0;
    // If the mixer has no segments, 0 < 0 fails and no segment is read.
    if (edited < mixer->mNumSegments)
    {
        for (unsigned int k = 0; k < 2; ++k)
        {
            // Asks whether an input is present, not whether it is active, so idle inputs that the
            // loop above left out are listed here.
            if (const ClMixerInputKeyframe* input = keyframe(mixer->maSegment[edited], k))
            {
                addFigureTextLine(text, "MI %d %s %5.3f", int(k), animationName(input->mUnresolvedIndex, scratch),
                                  double(input->mBlendFactor));
            }
        }
    }
}

void ClGameModeRuvoViewer::drawFigureText()
{
    // 64 lines of 64 bytes make 4096 bytes, which being static keeps off the stack.
    // buildFigureText sets the count to zero first, so no line of the last frame is drawn again.
    static ClFigureText text;
    buildFigureText(text);
    for (int i = 0; i < text.mCount; ++i)
    {
        ClDevFont::print(16, 16 + 16 * i, text.maLines[i]);
    }
}

const ClRuvoActor* ClGameModeRuvoViewer::getFigure()
{
    return sData.mpInstance && sData.mpInstance->isReady() ? &sData.mpInstance->mRuvoActor : nullptr;
}

bool ClGameModeRuvoViewer::tick()
{
    if (beginViewerFrame())
    {
        const ClCamera& view = sCamera.mCamera;
        // The depth is cleared to the camera's own value for its far plane, so that whatever lies
        // nearer can pass the depth test.
        ClDisplay::clearScreen(32, 32, 32, view.getZBufferValue(view.mFarPlane),
                               view.getZBufferValueForFog(view.mFarPlane));
        ClFile::tick();
        const ClRuvoViewerControls& controls = sData.mControls;
        // Lights and camera read the same sticks, so only one of them gets the controls in a
        // frame.
        if (controls.mbLightTweak)
        {
            tweakLights(controls);
            ClDevFont::printf(16, 400, "Ambient Light: %1.3f", double(sLightAmbientVal));
            ClDevFont::printf(16, 416, "    Sun Light: %1.3f", double(sLightSunVal));
        }
        else
        {
            // With the clock frozen the camera runs on physical time, so one can still move around
            // a figure that has been stopped.
            sCamera.tick(ClClock::isFrozen() ? ClClock::getPhysicalDeltaSec() : ClClock::getDeltaSec(), controls);
        }
        // Comes after the tweak and before the drawing, so a changed level shows in the same
        // frame.
        updateLights();
        const float dt = ClClock::getDeltaSec();
        ClRuvoFigureWii::tick(dt);
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(sCamera.mCamera, true);
        if (sData.mpInstance)
        {
            // The tick must come first, because it brings the matrix and the box that draw relies
            // on up to date.
            sData.mpInstance->tick(dt);
            sData.mpInstance->draw(sCamera.mCamera);
        }
        ClShaderSystem::EndFrame();
        if (sbShowText)
        {
            drawFigureText();
        }
    }
    // Called even when beginViewerFrame refused the frame and nothing was updated or drawn.
    endViewerFrame();
    return false;
}
