/*
 * Draws the world by walking from the camera's sector through its portals, then adds the sectors
 * flagged for drawing in any view. A world draw first clears the per-sector activity entries and
 * advances a draw counter; the walk then marks each sector it draws, together with the teleportal
 * state it was seen through. The sky box and cloud passes read those entries afterwards to choose
 * what to draw and with which camera, so they must run after the world draw whose sectors they
 * follow. Nodes carry the draw counter as a stamp, which keeps one node's contents from being
 * drawn twice in the same world draw. Fog, tint and bloom follow the camera's own sector alone.
 */
#include <cmath>

#include "QzEngine/Game/Physics/ClCloth.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClLightBloom.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/Sky/ClCloud.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldData.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"

// Which sectors the frame draws: the camera's sector, what its portals and
// teleportals show, and the sectors drawn in every view.

namespace
{
ClWorld::ClData& sData = ClWorld::ClData::smData;
// Goes up by one per world draw and is copied to ClWorldNode::smDrawCount, where the nodes compare
// it with their own stamp.
uint32_t sDrawCount = 0;
bool sCameraOverflowLogged = false;

// Limits on the distinct sky boxes (per kind of view) and clouds that one pass draws; further ones
// are skipped.
constexpr int scMaxSkyBoxes = 4;
constexpr int scMaxClouds = 8;

ClVector3d vector(const QzBE<float> (&v)[3])
{
    return {v[0], v[1], v[2]};
}

// The point of triangle abc closest to p.
ClVector3d closestPointOnTriangle(const ClVector3d& p, const ClVector3d& a, const ClVector3d& b, const ClVector3d& c)
{
    const ClVector3d ab = b - a;
    const ClVector3d ac = c - a;
    const ClVector3d ap = p - a;
    const float d1 = dotProduct3d(ab, ap);
    const float d2 = dotProduct3d(ac, ap);
    // The tests sort p by the region of the triangle it faces: a corner, an edge or the inside. d1
    // and d2 are the projections of p on the two edges from a; when neither is positive, p lies
    // behind a and a itself is closest.
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        return a;
    }
    const ClVector3d bp = p - b;
    const float d3 = dotProduct3d(ab, bp);
    const float d4 = dotProduct3d(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        return b;
    }
    // vc, vb and va are the unnormalised weights of c, b and a. A weight of zero or less puts p on
    // the outer side of the opposite edge. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
    // (1,-2,0): d1 = 4, d2 = -8, d3 = -12, d4 = -8, so vc = -32 - 96 = -128, and the result is a +
    // ab * (4 / 16) = (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        return a + ab * (d1 / (d1 - d3));
    }
    const ClVector3d cp = p - c;
    const float d5 = dotProduct3d(ab, cp);
    const float d6 = dotProduct3d(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        return a + ac * (d2 / (d2 - d6));
    }
    // Edge bc: d4 - d3 and d5 - d6 measure how far p has gone along the edge from b and from c, so
    // their share of the sum is the fraction from b.
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Past the corner and edge tests, p projects inside the triangle, and the weights divided by
    // their sum give the point.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// The null test comes first, so a missing sector, for which the portal walk passes index -1, never
// reaches the hidden flag or the loaded query.
bool sectorDrawable(const ClWorld::ClSector* sector, int index)
{
    return sector && sector->mHidden == 0 && ClWorld::isSectorLoaded(index);
}

// The camera a sector is drawn with: the one the camera lists keep. A copy
// the lists could not keep (all their nodes in use) would not outlive the
// frame's queue, so that view is left out.
const ClCamera* keptCamera(const ClCamera& camera, int sector)
{
    const ClCamera& kept = ClCameraList::setCameraForSector(camera, sector);
    // Getting the argument itself back, recognised by its address, is the sign that no list node
    // took the camera.
    if (&kept == &camera)
    {
        // Logged once per world draw: the flag is cleared at the start of ClWorld::draw.
        if (!sCameraOverflowLogged)
        {
            ClDevConsole::printf("ClWorld: {rERROR}: no camera node left for sector %d: its view is not drawn\n",
                                 sector);
            sCameraOverflowLogged = true;
        }
        return nullptr;
    }
    return &kept;
}
} // namespace

uint32_t ClWorldNode::smDrawCount = 0;

// Tests the query's sphere (mPosition, mRadiusSquared) against the portal's triangles by the
// closest point of each; touching counts. The collision flag is only ever raised here, never
// cleared, so a query that arrives with it set returns true whatever the distance.
bool ClWorld::ClPortal::isSpherePenetrating(ClCollisionArg& arg) const
{
    for (const ClCollisionTriangle& triangle : maTriangle)
    {
        const ClVector3d a = triangle.mXyz1.get();
        const ClVector3d b = triangle.mXyz2.get();
        const ClVector3d c = triangle.mXyz3.get();
        const ClVector3d delta = closestPointOnTriangle(arg.mPosition, a, b, c) - arg.mPosition;
        if (dotProduct3d(delta, delta) <= arg.mRadiusSquared)
        {
            arg.mIsCollision = 1;
        }
    }
    return arg.mIsCollision != 0;
}

// Does nothing without a loaded header or a camera. `sector` is the camera's sector: the start of
// the portal walk and the source of fog, tint and bloom.
void ClWorld::draw(int sector, const ClCamera* camera, bool drawAll)
{
    if (!sData.mpHeader || !camera)
    {
        return;
    }
    // The counter must advance before the walk, or nodes stamped by the previous draw would count
    // as already drawn.
    ++sDrawCount;
    ClWorldNode::smDrawCount = sDrawCount;
    sCameraOverflowLogged = false;
    for (int s = 0; s < sData.mSectorActivity.mCount; ++s)
    {
        // Not drawn, not through a teleportal, no portal state. Without this reset the sky box and
        // cloud passes would still see the sectors of the previous draw.
        sData.mSectorActivity.mpEntries[s] = {0, 0, -1};
    }
    sData.mpHeader->draw(sector, *camera, drawAll);
    ClCloth::render(camera);
    sData.mpHeader->updateFog(sector);
    sData.mpHeader->updateTint(sector);
    sData.mpHeader->updateBloom(sector);
}

// A portalState of 0 or more means the sector was seen through that teleportal state, and -1 means
// it was not. A sector drawn in several views keeps the entry of the last one. Indices out of
// range are ignored.
void ClWorld::notifySectorDrawn(int sector, int portalState)
{
    if (sector < 0 || sector >= sData.mSectorActivity.mCount)
    {
        return;
    }
    ClData::ClSectorActivityEntry& entry = sData.mSectorActivity.mpEntries[sector];
    entry.mbDrawn = 1;
    entry.mbDrawnThroughTeleportal = portalState >= 0 ? 1 : 0;
    entry.mPortalStateIndex = portalState;
}

// *portalState is written only when the result is true, and may then be -1 for a sector not seen
// through a teleportal.
bool ClWorld::wasSectorDrawn(int sector, int* portalState)
{
    if (sector < 0 || sector >= sData.mSectorActivity.mCount || !sData.mSectorActivity.mpEntries[sector].mbDrawn)
    {
        return false;
    }
    if (portalState)
    {
        *portalState = sData.mSectorActivity.mpEntries[sector].mPortalStateIndex;
    }
    return true;
}

// Has three modes: every sector, the sectors set visible by the user, or the portal walk. The
// first two call the sectors directly and do not go through notifySectorDrawn, so after them the
// activity entries stay cleared and the sky box and cloud passes use their fallbacks.
void ClWorld::ClHeader::draw(int sector, const ClCamera& camera, bool drawAll)
{
    ClUcodeInterfaceWii::SetCamera(&camera);
    const ClCamera copy = camera;
    const int count = mSectorCount;
    if (drawAll)
    {
        // This mode draws with the caller's camera and does not ask whether a sector is hidden or
        // loaded; node culling against the frustum still applies.
        ClShaderSystem::SetCamera(camera, true);
        for (int s = 0; s < count; ++s)
        {
            if (ClSector* record = ClWorld::getSector(s))
            {
                record->draw(camera);
            }
        }
        return;
    }
    if (ClWorld::userDefinedSectorVisibility())
    {
        for (int s = 0; s < count; ++s)
        {
            ClSector* record = ClWorld::getSector(s);
            if (record && ClWorld::sectorSetAsVisible(s) && ClWorld::isSectorLoaded(s))
            {
                if (const ClCamera* kept = keptCamera(copy, s))
                {
                    ClShaderSystem::SetCamera(*kept, true);
                    record->draw(*kept);
                }
            }
        }
        return;
    }
    ClSectorDrawParameters first;
    first.mpSector = ClWorld::getSector(sector);
    if (first.mpSector)
    {
        if (const ClCamera* kept = keptCamera(copy, sector))
        {
            drawPortalViewRecursive(first, *kept);
        }
    }
    // Bit s stands for sector s: a mask of 5 (binary 101) adds sectors 0 and 2.
    const uint32_t always = mAlwaysDrawnSectors;
    for (int s = 0; s < count && s < ClWorld::scMaxSectors; ++s)
    {
        if (!(always & (1u << s)))
        {
            continue;
        }
        ClSectorDrawParameters view;
        view.mpSector = ClWorld::getSector(s);
        // A limited view of depth 1 draws its sector and returns before looking at any portals. If
        // the walk already drew the sector, its stamped nodes are not drawn again, but nodes that
        // were culled in the earlier view can still appear.
        view.mbLimited = true;
        view.mDepth = 1;
        if (view.mpSector)
        {
            if (const ClCamera* kept = keptCamera(copy, s))
            {
                drawPortalViewRecursive(view, *kept);
            }
        }
    }
}

// Builds the camera that looks out of the destination portal for an eye looking into `portal` from
// side `departure` (0 or 1). `out` receives the moved camera and `matrix` the inverse of the
// teleportal transform. On false, neither has been written.
bool ClWorld::ClHeader::makeTeleportalCamera(int departure, ClPortal* portal, const ClCamera& camera, ClCamera& out,
                                             ClMatrix& matrix)
{
    const int destinationIndex = portal->maDestinationPortal[departure];
    const int arrival = portal->maArrivalSide[departure];
    ClPortal* destination = ClWorld::getPortal(destinationIndex);
    if (destinationIndex == -1 || arrival == -1 || !destination || arrival < 0 || arrival > 1)
    {
        return false;
    }
    out = camera;
    out.initViewport(camera.mViewport.mWidth, camera.mViewport.mHeight, camera.mViewport.mScreenX,
                     camera.mViewport.mScreenY, ClViewport::ViewportType(camera.mViewport.mType));
    const ClVector3d minimum = vector(portal->maMinimum);
    const ClVector3d maximum = vector(portal->maMaximum);
    const ClVector3d centre = (minimum + maximum) * 0.5f;
    const ClVector3d size = maximum - minimum;
    const float extent = std::fmax(size.x, std::fmax(size.y, size.z));
    // Moves the near plane up towards the portal, taking the largest side of its box as a margin.
    // With a box of 4 x 6 x 1 and the eye 20 from its centre, the distance is 20 - 6 = 14. The
    // near plane is only ever pushed out, never pulled in, and it is measured before the camera is
    // moved, while eye and portal are still on the same side.
    const float near = (camera.getCamPosition() - centre).magnitude3d() - extent;
    if (near > camera.mNearPlane)
    {
        out.setNearPlaneDistance(near);
    }
    const ClMatrix transform = ClWorld::getTeleportalTransform(*portal, departure, *destination, arrival);
    matrix = transform;
    matrix.inverse();
    // The camera is changed first and ticked afterwards, so that what tick() works out rests on
    // the new near plane and position.
    out.multMatrix(transform);
    out.tick();
    return true;
}

// Draws the view's sector, then calls itself for the sectors behind its portals. The recursion
// ends because a view reached through a portal is limited: its first depth comes from the portal's
// maDepthLimit and drops by one per further portal. A limit of 3 gives sectors at depths 3, 2 and
// 1; a limit of 0 draws nothing.
void ClWorld::ClHeader::drawPortalViewRecursive(ClSectorDrawParameters& view, const ClCamera& camera)
{
    ClSector* sector = view.mpSector;
    const int index = sector ? int(sector->mSectorIndex) : -1;
    if ((view.mbLimited && view.mDepth <= 0) || !sectorDrawable(sector, index))
    {
        return;
    }
    // Set before the sector draws, and again on entry to each nested view, since a nested view may
    // change it.
    ClWorld::setCurrentPortalTransformIndex(view.mPortalStateIndex);
    ClShaderSystem::SetCamera(camera, true);
    sector->draw(camera);
    ClWorld::notifySectorDrawn(index, view.mPortalStateIndex);
    ClCamera copy = camera;
    copy.setDrawContext(ClCamera::eDrawContextMain);
    // The last permitted level: the sector has been drawn and its portals are not followed.
    if (view.mbLimited && view.mDepth == 1)
    {
        return;
    }
    const QzBE<int32_t>* portals = sector->mpPortalList.get();
    for (int p = 0; portals && p < sector->mPortalCount; ++p)
    {
        ClPortal* portal = ClWorld::getPortal(portals[p]);
        // Skipping the portal this view came through stops the walk from turning straight back.
        // Loops through other portals are cut off by the depth.
        if (!portal || !portal->mActive || portal == view.mpPortal)
        {
            continue;
        }
        const bool teleportal = portal->isTeleportal();
        // A direct portal is passed with the camera's frustum unchanged. Portals without the
        // proximity flag are direct at any distance; the others only when the camera is close
        // enough to touch them, where clipping the frustum to the opening is skipped.
        bool direct = !(portal->mFlags & ClPortal::scFlagCameraProximity);
        if (!direct)
        {
            ClVector3d corners[8];
            camera.getFrustumLocalPoints(corners);
            // The sphere's squared radius comes from one frustum corner in local space, using the
            // larger of its x and z: a corner of (0.3, 0.2, 0.1) gives 0.09 + 0.04 = 0.13.
            const float m = std::fmax(std::fabs(corners[0].x), std::fabs(corners[0].z));
            ClCollisionArg arg;
            arg.mPosition = camera.getCamPosition();
            arg.mRadiusSquared = m * m + corners[0].y * corners[0].y;
            direct = portal->isSpherePenetrating(arg);
        }
        // A view through an ordinary portal belongs to the teleportal view it
        // was reached in; a teleportal starts a view of its own.
        ClSectorDrawParameters next;
        next.mpPortal = portal;
        next.mbLimited = true;
        next.mPortalStateIndex = view.mPortalStateIndex;
        int departure;
        int nextSector;
        const ClCamera* base = &copy;
        ClCamera narrowed;
        if (direct)
        {
            // The departure side is the one that names the current sector, and the way leads to
            // the other side.
            departure = portal->maSector[0] == index ? 0 : 1;
            nextSector = portal->maSector[1 - departure];
        }
        else
        {
            // Room for 16 clipped points from each of two triangles; the copy loop stops at 32 in
            // total.
            ClVector3d points[2 * 16];
            int count = 0;
            ClVector3d boxMin(10000000.0f, 10000000.0f, 10000000.0f);
            ClVector3d boxMax(-10000000.0f, -10000000.0f, -10000000.0f);
            for (const ClCollisionTriangle& triangle : portal->maTriangle)
            {
                ClVector3d clipped[16] = {triangle.mXyz1.get(), triangle.mXyz2.get(), triangle.mXyz3.get()};
                bool nearCut = false;
                const int n = copy.clipToFrustum(3, clipped, nearCut);
                for (int i = 0; i < n && count < 32; ++i)
                {
                    points[count++] = clipped[i];
                    boxMin = ClVector3d(std::fmin(boxMin.x, clipped[i].x), std::fmin(boxMin.y, clipped[i].y),
                                        std::fmin(boxMin.z, clipped[i].z));
                    boxMax = ClVector3d(std::fmax(boxMax.x, clipped[i].x), std::fmax(boxMax.y, clipped[i].y),
                                        std::fmax(boxMax.z, clipped[i].z));
                }
            }
            // Nothing of the portal is left inside the frustum, so nothing behind it can be seen.
            if (count == 0)
            {
                continue;
            }
            narrowed = copy;
            ClVector3d deltas[8];
            copy.getFrustumDeltas(deltas);
            const ClVector3d eye = copy.getCamPosition();
            // The clipped points, rewritten in place as view directions.
            ClVector3d directions[32];
            for (int i = 0; i < count; ++i)
            {
                directions[i] = points[i];
            }
            // Narrows the frustum to the clipped portal, so the next sector's nodes are culled
            // against the opening instead of the whole view.
            narrowed.projectionWithFrustumDir(copy.mFOV, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY,
                                              copy.mNearPlane, copy.mFarPlane, count, directions, deltas);
            narrowed.tick();
            base = &narrowed;
            const ClCollisionTriangle& first = portal->maTriangle[0];
            const ClVector3d p1 = first.mXyz1.get();
            const ClVector3d p2 = first.mXyz2.get();
            const ClVector3d p3 = first.mXyz3.get();
            const ClVector3d normal = crossProduct3d(p2 - p3, p2 - p1) * first.mInverseFaceNormalMagnitude;
            ClVector3d look = (boxMin + boxMax) * 0.5f - eye;
            const float length = look.magnitude3d();
            // An eye exactly at the centre of the box leaves `look` at zero instead of dividing by
            // zero; the dot product is then 0 and the departure side 1.
            if (length > 0.0f)
            {
                look = look * (1.0f / length);
            }
            // Here the side follows from the viewing direction, not from the sector: with a normal
            // of (0,0,1), looking along (0,0,-1) gives -1 and side 0, looking along (0,0,1) gives
            // side 1.
            departure = dotProduct3d(normal, look) < 0.0f ? 0 : 1;
            if (teleportal)
            {
                // A teleportal leads to the sector on the arrival side of its destination portal.
                // A missing destination or a bad side gives -1, which the sector check below
                // drops.
                const ClPortal* destination = ClWorld::getPortal(portal->maDestinationPortal[departure]);
                const int side = portal->maArrivalSide[departure];
                nextSector = destination && side >= 0 && side <= 1 ? int(destination->maSector[side]) : -1;
            }
            else
            {
                nextSector = portal->maSector[1 - departure];
            }
            // For an ordinary portal this means it faces the eye from the far side, so going
            // through would lead back into the sector just drawn.
            if (nextSector == index)
            {
                continue;
            }
        }
        // The order matters: getSector is asked only for an index that is not negative and whose
        // sector is loaded.
        if (nextSector < 0 || !ClWorld::isSectorLoaded(nextSector) || !(next.mpSector = ClWorld::getSector(nextSector)))
        {
            continue;
        }
        next.mDepth = view.mbLimited ? view.mDepth - 1 : int(portal->maDepthLimit[departure]);
        const ClCamera* use = base;
        if (teleportal)
        {
            ClCamera teleported;
            ClMatrix matrix;
            if (!makeTeleportalCamera(departure, portal, *base, teleported, matrix))
            {
                continue;
            }
            // The state records the moved camera, the camera it came from and the inverse
            // transform. Its index goes on to the views behind this teleportal, and through
            // notifySectorDrawn to the sky box and cloud passes, which fetch the look-from camera
            // by it.
            const int state = ClWorld::addPortalState(portal, teleported, copy, matrix);
            const ClCamera* lookFrom = ClWorld::getPortalLookFromCamera(state);
            if (!lookFrom)
            {
                continue;
            }
            ClCamera context0 = *lookFrom;
            context0.setDrawContext(ClCamera::eDrawContext0);
            // The stored look-from camera is replaced by the one with the changed draw context, so
            // later readers of the state get the same camera that this view uses.
            sData.maPortalStateLookFromCamera[state] = context0;
            use = &sData.maPortalStateLookFromCamera[state];
            next.mPortalStateIndex = state;
        }
        // `narrowed` is local to this loop pass, so the nested view is given the camera that the
        // lists keep.
        if (const ClCamera* kept = keptCamera(*use, nextSector))
        {
            drawPortalViewRecursive(next, *kept);
        }
    }
}

// Starts a fresh light list for the sector; the nodes below share it and change it as they
// descend. The root is always tested against the frustum.
void ClWorld::ClSector::draw(const ClCamera& camera)
{
    ClDynamicLightManager::ClEngineLightList lights;
    lights.initialize();
    ClDynamicLightManager::addSceneLightsToList(&lights);
    if (ClWorldNode* root = mpRootNode.get())
    {
        root->drawRecursive(mSectorIndex, camera, &lights, true);
    }
}

// Draws a node's contents and then its children. `test` is false once an ancestor was found to
// need no further culling, and the clip flags then stay 0.
void ClWorldNode::drawRecursive(int sector, const ClCamera& camera, ClDynamicLightManager::ClEngineLightList* lights,
                                bool test)
{
    int clipFlags = 0;
    bool testChildren = test;
    if (test)
    {
        const int visible =
            camera.mFrustum.isBoundingBoxVisible(mMinimum.get(), mMaximum.get(), clipFlags, camera.mWorldToViewMatrix);
        if (visible == 0)
        {
            return;
        }
        // A result of 2 ends the frustum tests for the whole subtree; any other nonzero result has
        // the children tested one by one.
        testChildren = visible != 2;
    }
    clipFlags &= ~2;
    ClVector3d minimum = mMinimum.get();
    ClVector3d maximum = mMaximum.get();
    ClDynamicLightManager::ClListElement* saved[ClDynamicLightManager::scMaxLights];
    // Must be paired with popLightState at the end, which takes the same count and array, so that
    // siblings of this node find the list as it was. The culling return above comes before the
    // push and needs no pop.
    const int removed = ClDynamicLightManager::pushLightState(minimum, maximum, lights, saved);
    const uint32_t flags = mFlags;
    // The upper 31 bits of mFlags hold the number of the last draw, and bit 0 is kept as it is:
    // flags of 11 (draw 5, bit set) become 13 in draw 6. A node reached again in the same draw,
    // even with another camera, skips its contents but still visits its children.
    if ((flags >> 1) != (smDrawCount & 0x7FFFFFFF))
    {
        mFlags = ((smDrawCount & 0x7FFFFFFF) << 1) | (flags & 1);
        ClWorldDrawData* data = mpDrawData.get();
        if (data || mGeometrySlotCount > 0 || mGrassSlotCount > 0)
        {
            const unsigned int mask = ClWorldDrawData::getActiveLightMask(camera, false, clipFlags, lights);
            if (data)
            {
                data->drawData(camera, clipFlags, mask, nullptr);
            }
            const QzBEAddr<ClWorldGeometryInstance>* geometry = mpGeometrySlots.get();
            for (int i = 0; geometry && i < mGeometrySlotCount; ++i)
            {
                if (ClWorldGeometryInstance* instance = geometry[i].get())
                {
                    instance->draw(camera, unsigned(clipFlags), mask);
                }
            }
            const QzBEAddr<uint8_t>* grass = mpGrassSlots.get();
            for (int i = 0; grass && i < mGrassSlotCount; ++i)
            {
                if (auto* instance = reinterpret_cast<ClWorldGrassInstance*>(grass[i].get()))
                {
                    instance->draw(camera, unsigned(clipFlags), mask);
                }
            }
            // Decals are reached only for nodes that have draw data, geometry slots or grass
            // slots.
            if (ClDecal::getNumActiveDecals() > 0)
            {
                ClDecal::draw(this, clipFlags);
            }
        }
    }
    for (int i = 0; i < mChildCount && i < scMaxChildren; ++i)
    {
        if (ClWorldNode* child = mapChild[i].get())
        {
            child->drawRecursive(sector, camera, lights, testChildren);
        }
    }
    ClDynamicLightManager::popLightState(removed, saved, lights);
}

// Draws the sky boxes of the sectors marked as drawn, once per index for direct views and once per
// index for teleportal views. Sectors are taken in rising order, so the first one with a given sky
// box decides which portal state it is drawn with.
void ClWorld::drawSkyBox()
{
    const ClHeader* header = sData.mpHeader;
    if (!header)
    {
        return;
    }
    int drawn[2][scMaxSkyBoxes];
    int counts[2] = {0, 0};
    for (int s = 0; s < sData.mSectorActivity.mCount; ++s)
    {
        const ClData::ClSectorActivityEntry& entry = sData.mSectorActivity.mpEntries[s];
        const ClSector* sector = getSector(s);
        if (!entry.mbDrawn || !sector)
        {
            continue;
        }
        const int kind = entry.mbDrawnThroughTeleportal ? 1 : 0;
        const int skyBox = sector->mSkyBoxIndex;
        bool seen = false;
        for (int i = 0; i < counts[kind]; ++i)
        {
            seen = seen || drawn[kind][i] == skyBox;
        }
        if (seen || counts[kind] >= scMaxSkyBoxes)
        {
            continue;
        }
        const ClCamera* camera = nullptr;
        if (kind == 1)
        {
            setCurrentPortalTransformIndex(entry.mPortalStateIndex);
            camera = getPortalLookFromCamera(entry.mPortalStateIndex);
        }
        else
        {
            setCurrentPortalTransformIndex(-1);
            camera = ClUcodeInterfaceWii::GetCamera() ? ClUcodeInterfaceWii::GetCamera() : ClShaderSystem::getCamera();
        }
        if (camera)
        {
            ClShaderSystem::SetCamera(*camera, false);
            ClSkyBox::draw(skyBox, camera);
        }
        // Noted even when there was no camera, so later sectors with the same sky box do not try
        // again.
        drawn[kind][counts[kind]++] = skyBox;
    }
    // With no directly viewed sector marked, the current sky box is drawn, even if teleportal
    // views have already drawn theirs.
    if (counts[0] == 0 && header->mSkyBoxCount > 0)
    {
        ClSkyBox::draw(getCurrentSkyBox(), ClShaderSystem::getCamera());
    }
}

// Works like the sky box pass, but keeps one list for both kinds of view: a cloud already drawn
// directly is not drawn again for a teleportal. A cloud index of -1 means the sector has none.
void ClWorld::drawClouds()
{
    const ClHeader* header = sData.mpHeader;
    if (!header || !header->mpCloudData.raw())
    {
        return;
    }
    int drawn[scMaxClouds];
    int count = 0;
    for (int s = 0; s < sData.mSectorActivity.mCount; ++s)
    {
        const ClData::ClSectorActivityEntry& entry = sData.mSectorActivity.mpEntries[s];
        const ClSector* sector = getSector(s);
        if (!entry.mbDrawn || !sector || sector->mCloudIndex == -1)
        {
            continue;
        }
        const int cloud = sector->mCloudIndex;
        bool seen = false;
        for (int i = 0; i < count; ++i)
        {
            seen = seen || drawn[i] == cloud;
        }
        if (seen || count >= scMaxClouds)
        {
            continue;
        }
        const ClCamera* camera = entry.mbDrawnThroughTeleportal ? getPortalLookFromCamera(entry.mPortalStateIndex)
                                                                : ClShaderSystem::getCamera();
        setCurrentPortalTransformIndex(entry.mbDrawnThroughTeleportal ? entry.mPortalStateIndex : -1);
        if (camera)
        {
            ClShaderSystem::SetCamera(*camera, false);
            ClCloud::draw(cloud);
        }
        drawn[count++] = cloud;
    }
    // With no cloud drawn or noted for any marked sector, cloud 0 is drawn with the current
    // camera.
    if (count == 0)
    {
        if (const ClCamera* camera = ClShaderSystem::getCamera())
        {
            ClShaderSystem::SetCamera(*camera, false);
        }
        ClCloud::draw(0);
    }
}

// Sets the fog only when the camera's sector names another valid one; a sector without fog (-1)
// leaves the previous fog in force.
void ClWorld::ClHeader::updateFog(int sector)
{
    const ClSector* record = ClWorld::getSector(sector);
    const int fog = record ? int(record->mFogIndex) : -1;
    if (!mpFogs.raw() || fog == -1 || fog == sData.mCurrentFogIndex || fog >= mFogCount)
    {
        return;
    }
    // The first fog takes effect without a blend, since there is none to blend from; later changes
    // use 2.0.
    const float blendTime = sData.mCurrentFogIndex == -1 ? 0.0f : 2.0f;
    sData.mCurrentFogIndex = fog;
    const ClFog& f = mpFogs.get()[fog];
    // The whole word goes to setFunction, and its bit 16 alone switches fog on or off.
    const uint32_t function = f.mFunction;
    ::ClFog::setFunction(function);
    ::ClFog::setEnable(((function >> 16) & 1) != 0);
    ::ClFog::setRampEnd(f.mRampEnd);
    // Colours pack red in bits 0 to 7, green 8 to 15, blue 16 to 23.
    const uint32_t nearColor = f.mColor0;
    const uint32_t farColor = f.mColor1;
    ::ClFog::updateParams(f.mStart, f.mDensity, uint8_t(nearColor), uint8_t(nearColor >> 8), uint8_t(nearColor >> 16),
                          uint8_t(farColor), uint8_t(farColor >> 8), uint8_t(farColor >> 16), blendTime);
}

// Unlike the fog, a sector without a tint switches the tint off.
void ClWorld::ClHeader::updateTint(int sector)
{
    const ClSector* record = ClWorld::getSector(sector);
    const int tint = record ? int(record->mTintIndex) : -1;
    if (mpTints.raw() && tint != -1)
    {
        // Red is in the top byte here, the reverse of the fog colours, and the lowest byte is not
        // used: 0xFF804000 gives 255, 128, 64.
        const uint32_t color = mpTints.get()[tint].mColor;
        ::ClTint::setParams(true, uint8_t(color >> 24), uint8_t(color >> 16), uint8_t(color >> 8));
    }
    else
    {
        ::ClTint::setParams(false, 0, 0, 0);
    }
}

// Sets the bloom of the camera's sector on each draw; a sector without one switches it off with
// all values at zero.
void ClWorld::ClHeader::updateBloom(int sector)
{
    const ClSector* record = ClWorld::getSector(sector);
    const int bloom = record ? int(record->mBloomIndex) : -1;
    if (mpBlooms.raw() && bloom != -1)
    {
        const ClBloom& b = mpBlooms.get()[bloom];
        const uint32_t color = b.mColor;
        const uint32_t geometry = b.mGeometryColor;
        // Colours pack red in bits 0 to 7, green 8 to 15, blue 16 to 23.
        ClLightBloom::setParams(uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), b.mEnabled != 0,
                                uint8_t(b.mCutoff), b.mBackgroundEnabled != 0, uint8_t(b.mBackgroundIntensity),
                                uint8_t(geometry), uint8_t(geometry >> 8), uint8_t(geometry >> 16));
    }
    else
    {
        ClLightBloom::setParams(0, 0, 0, false, 0, false, 0, 0, 0, 0);
    }
}
