/*
 * Loads the world named by a development variable, finds a sector to start in and draws the world
 * from the game camera. Entry reads the config table and clear colour, then setUp prepares the
 * engine and has loadLevel fill in the start position, sector and camera. From then on tick
 * advances the managers, world and camera by one shared delta and draws, or just clears the screen
 * when there is no visible world. The methods share sData and sStartPosition at file scope, and
 * initialize must come before enter because it resets sData and gives the camera its lens.
 */
#include "Tarvo/Mode/ClGameModeWorldViewer.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Sky/ClRain.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CameraSettings.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/Mode/QzLoadFile.h"

namespace
{
struct ClWorldViewerData
{
    // The game camera's stack; its lens is set once and stays.
    ClCamComponentStack* mpComponentStack = nullptr;
    // Stays -1 until loadLevel has chosen a sector; getStartSector reports it only once
    // mbWorldLoaded is set.
    int mSectorIndex = -1;
    // Red, green and blue. tick narrows each to a byte, so values belong in 0 to 255; 300 would
    // come out as 44.
    int maClearColor[3] = {};
    // Set when CLEAR_COLOR supplied the colour, which then wins over the world's own.
    bool mIsClearColor = false;
    bool mTeleport = false;
    bool mIsAdjustingFollowDistance = false;
    bool mShowAllSectors = false;
    bool mbWorldLoaded = false;
};
ClWorldViewerData sData;
// Kept outside sData, so initialize does not touch it; loadLevel puts it back to the origin before
// each attempt.
ClVector3d sStartPosition(0.0f, 0.0f, 0.0f);

constexpr float scCloudScale = 1024.0f;
constexpr int scPoolSize = 160;
// Caps the passes of one stabilizeSector call, so a sector that never settles cannot hang the
// load.
constexpr int scStabilizeFrameLimit = 600;
constexpr float scFieldOfView = 50.0f;
constexpr float scNearPlane = 1.0f;
constexpr float scFarPlane = 1024.0f;
// The ground test runs from above the start to well below it.
constexpr float scLineAbove = 10.0f;
constexpr float scLineBelow = 100.0f;

// One stack for the whole program, built on first use. The camera keeps working with this object
// after initialize returns, so it must not be a local.
ClCamComponentStack& componentStack()
{
    static ClCamComponentStack sStack;
    return sStack;
}

// The camera stands at the start, looking level along the world's y axis.
void placeCamera(ClGameCamera& camera, const ClVector3d& at)
{
    camera.mMyParams.worldMatrix.loadIdentity();
    camera.mMyParams.worldMatrix._41 = at.x;
    camera.mMyParams.worldMatrix._42 = at.y;
    camera.mMyParams.worldMatrix._43 = at.z;
    camera.mMyParams.mCameraLocalMatrix.loadIdentity();
    // Copied after the position is written, so current and previous parameters agree and the jump
    // does not look like movement.
    camera.mMyOldParams = camera.mMyParams;
    camera.mCamera.set(at, 0.0f, 0.0f);
}

// Streams the sector in as a level's start does, without waiting for sound.
void stabilizeSector(int sector)
{
    // The sector has to be named before the loop, which asks whether the world is stable. File and
    // world ticks alternate so that finished reads can be taken up, and the zero delta lets no
    // world time pass. Reaching the limit is not reported to the caller.
    ClWorld::setInitialSectorIndex(sector);
    for (int frame = 0; frame < scStabilizeFrameLimit && !ClWorld::isStable(); ++frame)
    {
        ClFile::tick();
        ClWorld::tick(0.0f);
    }
}

// A start at height 5 is tested from 15 down to -95, so a floor slightly above the start still
// counts. The sector must be streamed in first, as findStartSector does.
bool groundBelow(const ClVector3d& start)
{
    ClCollisionArg arg;
    arg.setSegment(start + ClVector3d(0.0f, 0.0f, scLineAbove), start - ClVector3d(0.0f, 0.0f, scLineBelow));
    ClWorld::isPointCollision(arg);
    return arg.mIsCollision != 0;
}

// The bounds are inclusive: a point lying exactly on a face is inside, so two touching boxes can
// both hold it.
bool contains(const ClWorldCollisionNode& node, const ClVector3d& p)
{
    const ClVector3d low = node.mMinimum.get(), high = node.mMaximum.get();
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
}

// The first sector (other than "default") whose collision tree holds the
// start and, once streamed in, has ground under it; else the first that
// holds it, else 0.
int findStartSector(const ClVector3d& start)
{
    int holding = -1;
    for (int sector = 0; sector < ClWorld::getSectorCount(); ++sector)
    {
        const char* name = ClWorld::getSectorName(sector);
        const ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(sector);
        if (!name || QzStricmp(name, "default", 8) == 0 || !root || !contains(*root, start))
        {
            continue;
        }
        // Remembers the first holder only. If sectors 3 and 5 hold the start and just 5 has
        // ground, 5 is returned; if neither has, the result is 3.
        holding = holding < 0 ? sector : holding;
        stabilizeSector(sector);
        if (groundBelow(start))
        {
            return sector;
        }
    }
    return holding < 0 ? 0 : holding;
}
} // namespace

ClVector3d ClGameModeWorldViewer::getStartPosition()
{
    return sStartPosition;
}

int ClGameModeWorldViewer::getStartSector()
{
    return sData.mbWorldLoaded ? sData.mSectorIndex : -1;
}

bool ClGameModeWorldViewer::isWorldLoaded()
{
    return sData.mbWorldLoaded;
}

void ClGameModeWorldViewer::initialize()
{
    // Comes first, because the stack pointer stored below would be lost in a later reset.
    sData = ClWorldViewerData{};
    ClWorldPropManager::initialize();
    ClCameraMgr::initialize();
    ClCamComponentStack& stack = componentStack();
    sData.mpComponentStack = &stack;
    ClCamComponent_CameraSettings& lens = stack.mComponentCameraSettings;
    // Both fields of view get the same 50, so the lens does not change between them.
    lens.mFOV = scFieldOfView;
    lens.mWideFOV = scFieldOfView;
    lens.mNearPlane = scNearPlane;
    lens.mFarPlane = scFarPlane;
    stack.addComponentToStackBottom(&lens);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->setActiveComponentStack(&stack);
    }
    QzDebugCamera::setActive(true, 0);
    QzCheats::initialize();
    ClCameraMgr::initDevMenu();
    if (ClInputController* controller = QzControllerManagement::getController(0))
    {
        controller->updateTranslatorFromFile(QzFreestyleControlMap);
    }
}

// Runs on entry and again at the end of exit, after the memory reset, so each step has to bear
// repeating. The world is initialized before loadLevel, whose result decides whether tick draws a
// world.
void ClGameModeWorldViewer::setUp()
{
    ClEngine::smpEngine->initializeBeforeLoad(true);
    ClEngine::smpEngine->initializeAfterLoad(true, false);
    ClNodeObjectList::initialize();
    initializeViewerPools(scPoolSize);
    ClWorldPropManager::reset();
    ClWorld::initialize(scCloudScale);
    sData.mbWorldLoaded = loadLevel();
}

bool ClGameModeWorldViewer::loadLevel()
{
    const char* world = static_cast<const char*>(ClDevConfiguration::get("VIEWER_WORLD"));
    // Position and sector are reset before the first early return, so a missing variable or a
    // failed load leaves the origin and -1, not the values of an earlier world.
    sStartPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    sData.mSectorIndex = -1;
    if (!world)
    {
        return false;
    }
    QzAssetRepository::setLocales("us;ww");
    char name[256];
    QzSnprintf(name, sizeof(name), "Worlds\\%s.%s", world, "wor");
    if (!ClWorld::load(name))
    {
        ClDevConsole::printf("World viewer: {rERROR}: the world {g%s} did not load\n", name);
        return false;
    }
    if (const ClWorld::ClDummy* start = ClWorld::getDummy("CameraStart"))
    {
        const ClVector3d low = start->mMinimum.get(), high = start->mMaximum.get();
        // The centre of the dummy's box on each axis: a low of 2 and a high of 6 give 2 + 4 * 0.5
        // = 4.
        sStartPosition = ClVector3d(low.x + (high.x - low.x) * 0.5f, low.y + (high.y - low.y) * 0.5f,
                                    low.z + (high.z - low.z) * 0.5f);
    }
    sData.mSectorIndex = findStartSector(sStartPosition);
    // Needed even after the search, which may have streamed in a later candidate before falling
    // back to the first holder, or to 0 with nothing streamed.
    stabilizeSector(sData.mSectorIndex);
    // Throttling starts after the blocking waits above, so it does not slow them.
    ClWorld::enableSectorLoadThrottle();
    ClCameraList::initialize();
    ClRain::initialize();
    ClWorldPropManager::setDefaultSector();
    ClWorldPropManager::createInstanceProps();
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    // tick passes this index to the world's preDraw and draw, so it must match the sector just
    // streamed in.
    camera->mSectorIndex = sData.mSectorIndex;
    placeCamera(*camera, sStartPosition);
    return true;
}

void ClGameModeWorldViewer::enter()
{
    if (const char* world = static_cast<const char*>(ClDevConfiguration::get("VIEWER_WORLD")))
    {
        char* image = nullptr;
        // The -1 makes QzLoadFile allocate the buffer itself. A negative size ends the test below
        // before ClDB sees the null image. Failure is logged and entry goes on.
        const int size = QzLoadFile("ww\\db\\configDB.db", &image, -1);
        if (size < 0 || !ClDB::load(QzMakeSymbol("ConfigDB"), image, unsigned(size), ClMemory::getAllocator()))
        {
            ClDevConsole::printf("World viewer: *** {rError:} Could not load config db\n");
        }
        ClConfigDB::instance().setCurrentLevel(world);
    }
    else
    {
        ClDevConsole::printf("World viewer: *** {rError:} Configuration variable {vVIEWER_WORLD} not set ***\n");
    }
    const int* color = static_cast<const int*>(ClDevConfiguration::get("CLEAR_COLOR"));
    // The variable must hold exactly three elements; with any other count the flag is left alone
    // and the loop reads nothing.
    if (color && ClDevConfiguration::getElementCount("CLEAR_COLOR") == 3)
    {
        for (int i = 0; i < 3; ++i)
        {
            sData.maClearColor[i] = color[i];
        }
        sData.mIsClearColor = true;
    }
    setUp();
    // The console stays on during setUp, so load errors can be shown, and goes off for the viewing
    // itself; exit turns it on again.
    ClConsole::disable();
    ClFile::enableLoadThrottle(true);
    // Last, so that the time spent loading does not land in the first frame's delta.
    ClClock::reset();
}

// When beginViewerFrame refuses the frame, update and drawing are skipped but endViewerFrame still
// runs. The result is false on every path, so the mode never ends by itself.
bool ClGameModeWorldViewer::tick()
{
    if (beginViewerFrame())
    {
        const float dt = ClClock::getDeltaSec();
        ClGameCamera* camera = ClCameraMgr::getGameCamera();
        // Points into the game camera, so the drawing below sees what camera->tick changes.
        const ClCamera* view = &camera->mCamera;
        ClWorldPropManager::tick(dt);
        if (sData.mTeleport)
        {
            placeCamera(*camera, sStartPosition);
        }
        ClTickManager::smManager.process(dt);
        ClParticleTickManager::process(dt);
        ClWorld::tick(dt);
        ClCameraMgr::tick(dt);
        // ClRain is ticked for snow as well as rain. Testing mbWorldLoaded first keeps the weather
        // questions from being asked without a world.
        const bool weather = sData.mbWorldLoaded && (ClWorld::isRain() || ClWorld::isSnow());
        if (weather)
        {
            ClRain::tick(dt, view);
        }
        camera->tick(dt);
        unsigned char red = uint8_t(sData.maClearColor[0]), green = uint8_t(sData.maClearColor[1]),
                      blue = uint8_t(sData.maClearColor[2]);
        // Without a world and without CLEAR_COLOR the three zeros remain, and the screen is
        // cleared to black.
        if (sData.mbWorldLoaded && !sData.mIsClearColor)
        {
            ClWorld::getClearColor(red, green, blue);
        }
        if (sData.mbWorldLoaded && ClWorld::isVisible())
        {
            ClHeatHaze::tick(dt);
            ClPortalRipple::tick(dt);
            ClShaderSystem::BeginFrame();
            camera->setFogState();
            camera->initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClGameCamera::VIEWPORT_TYPE_FULL);
            ClShaderSystem::SetCamera(*view, true);
            ClDecal::tick(dt);
            ClWorld::preDraw(camera->mSectorIndex);
            ClWorld::draw(camera->mSectorIndex, view, false);
            // Set before process, which runs the queued drawing for this camera.
            ClDrawManager::smpCurCamera = view;
            ClDrawManager::smManager.process();
            // The clear follows the draw manager and precedes the sky box and clouds. Its depth
            // values come from the camera's far plane, so they follow the lens.
            ClDisplay::clearScreen(red, green, blue, view->getZBufferValue(view->mFarPlane),
                                   view->getZBufferValueForFog(view->mFarPlane));
            if (ClWorld::isSkyBoxSet())
            {
                ClWorld::drawSkyBox();
            }
            ClWorld::drawClouds();
            ClCameraList::reset();
            ClShaderSystem::EndFrame();
            ClHeatHaze::cycle();
        }
        else
        {
            ClDisplay::clearScreen(red, green, blue, 0xffffff, 0);
        }
    }
    endViewerFrame();
    return false;
}

// Undoes entry in order: drawing is flushed before the world it may refer to is terminated, and
// the memory reset comes after both the world and the config table are let go. setUp then builds
// the engine state again, including the world if the variable still names one.
void ClGameModeWorldViewer::exit()
{
    ClFile::enableLoadThrottle(false);
    ClDisplay::flush();
    ClConsole::enable(1);
    ClWorld::terminate();
    // The table read on entry lives in the memory reset here.
    ClDB::unload(QzMakeSymbol("ConfigDB"));
    ClMemory::reset();
    ClShaderSystem::Reset();
    setUp();
}
