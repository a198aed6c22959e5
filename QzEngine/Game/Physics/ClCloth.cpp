/*
 * Steps cloth sheets as grids of particles and springs and turns visible ones into a triangle
 * strip. Each step sets the forces to wind plus gravity, lets the springs add theirs, moves the
 * particles, then rebuilds normals and the bounding box. Rendering tests that box, so it relies on
 * the last step. All sheets share one set of draw buffers, and each drawn sheet overwrites the one
 * before.
 */
#include "QzEngine/Game/Physics/ClCloth.h"

#include <algorithm>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Physics/ClWindManager.h"

// ClSim::mSpringTable picks the entry; all three are equal, so the choice has no effect until one
// differs.
const float ClCloth::scStructuralKd[3] = {1.0f, 1.0f, 1.0f};
const float ClCloth::scShearKd[3] = {1.0f, 1.0f, 1.0f};
const float ClCloth::scFoldKd[3] = {1.0f, 1.0f, 1.0f};
const float ClCloth::scStructuralKs[3] = {3.0f, 3.0f, 3.0f};
const float ClCloth::scShearKs[3] = {3.0f, 3.0f, 3.0f};
const float ClCloth::scFoldKs[3] = {3.0f, 3.0f, 3.0f};
const float ClCloth::scVertexMass[3] = {0.3f, 0.3f, 0.3f};
const ClVector3d ClCloth::scForceOfGravity(0.0f, 0.0f, -0.2f);
ClCloth::Data ClCloth::smData;
ClCloth::ClVertex ClCloth::sVerts[scMaxDrawnParticles];
uint16_t ClCloth::sInds[scMaxDrawnIndices];
int ClCloth::sIndexCount = 0;

namespace
{
// A zero vector comes back unchanged, which avoids a division by zero for collapsed edges.
ClVector3d unit(const ClVector3d& v)
{
    const float length = v.magnitude3d();
    return length > 0.0f ? v * (1.0f / length) : v;
}
} // namespace

void ClCloth::ClSpring::tick(float, int table)
{
    const ClVector3d d = mpA->mPosition - mpB->mPosition;
    mLength = d.magnitude3d();
    const int i = std::clamp(table, 0, 2);
    // Both constants are rewritten on each tick, so a lasting change to one spring's stiffness
    // belongs in mKsScale.
    switch (mKind)
    {
    case eShear:
        mKd = scShearKd[i];
        mKs = mKsScale * scShearKs[i];
        break;
    case eFold:
        mKd = scFoldKd[i];
        mKs = mKsScale * scFoldKs[i];
        break;
    default:
        mKd = scStructuralKd[i];
        mKs = mKsScale * scStructuralKs[i];
        break;
    }
    if (!(mLength > 0.0f))
    {
        return;
    }
    const float relative = dotProduct3d(mpA->mVelocity - mpB->mVelocity, d);
    // Length 1.5, rest length 1 and stiffness 3 with still ends give a pull of 1.5 on A towards B,
    // and the opposite on B.
    const ClVector3d f = d * (-(mKs * (mLength - mRestLength) + mKd * relative) / mLength);
    mpA->mForce += f;
    mpB->mForce = mpB->mForce - f;
}

void ClCloth::ClSim::tick(float dt, const ClVector3d& wind)
{
    const int count = mWidth * mHeight;
    if (mpParticles == nullptr || mWidth <= 0 || mHeight <= 0)
    {
        return;
    }
    // Gravity is a force here, not an acceleration: at mass 0.3, -0.2 accelerates by about -0.67.
    const ClVector3d base = wind * scWindFactor + scForceOfGravity;
    for (int i = 0; i < count; ++i)
    {
        mpParticles[i].mForce = base;
    }
    for (int s = 0; s < mSpringCount; ++s)
    {
        mpSprings[s].tick(dt, mSpringTable);
    }
    // The first particle's mass stands for the whole sheet.
    const float mass = mpParticles[0].mMass;
    const float perMass = mass > 0.0f ? dt / mass : 0.0f;
    for (int i = 0; i < count; ++i)
    {
        ClParticle& p = mpParticles[i];
        if (!p.mbPinned)
        {
            // Position moves by the old velocity, so a sheet at rest first shifts on its second
            // step. The 0.98 retention applies per step, whatever dt is.
            p.mPosition += p.mVelocity * dt;
            p.mVelocity = (p.mVelocity + p.mForce * perMass) * scVelocityRetention;
        }
        p.mNormal.set(0.0f, 0.0f, 0.0f);
    }
    for (int y = 0; y + 1 < mHeight; ++y)
    {
        for (int x = 0; x + 1 < mWidth; ++x)
        {
            ClParticle* p = particle(x, y);
            ClParticle* r = particle(x + 1, y);
            ClParticle* d = particle(x, y + 1);
            ClParticle* q = particle(x + 1, y + 1);
            // Each cell is split along the diagonal from d to r. Both cross products point the
            // same way: on a flat cell with x right and y up, both give +z.
            const ClVector3d dr = unit(d->mPosition - r->mPosition);
            const ClVector3d first = crossProduct3d(unit(r->mPosition - p->mPosition), dr);
            const ClVector3d second = crossProduct3d(dr, unit(d->mPosition - q->mPosition));
            p->mNormal += first;
            r->mNormal += first;
            d->mNormal += first;
            r->mNormal += second;
            q->mNormal += second;
            d->mNormal += second;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        mpParticles[i].mNormal = unit(mpParticles[i].mNormal);
    }
    // A sheet one particle wide repeats corners, which does not change the minimum or maximum.
    const ClParticle* corners[4] = {particle(0, 0), particle(mWidth - 1, 0), particle(0, mHeight - 1),
                                    particle(mWidth - 1, mHeight - 1)};
    mMinimum = corners[0]->mPosition;
    mMaximum = corners[0]->mPosition;
    for (const ClParticle* c : corners)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            mMinimum.v[axis] = std::min(mMinimum.v[axis], c->mPosition.v[axis]);
            mMaximum.v[axis] = std::max(mMaximum.v[axis], c->mPosition.v[axis]);
        }
    }
}

void ClCloth::ClSim::render(const ClCamera* camera)
{
    static const ClMatrix scIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    int flags = 0;
    mbVisible = camera != nullptr && camera->mFrustum.isBoundingBoxVisible(mMinimum, mMaximum, flags, scIdentity) != 0;
    const int count = mWidth * mHeight;
    if (!mbVisible || mpParticles == nullptr || mWidth <= 0 || mHeight <= 0 || count > scMaxDrawnParticles)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const ClParticle& p = mpParticles[i];
        sVerts[i] = {p.mPosition, 0xFFFFFFFFu, p.mU, 1.0f - p.mV};
    }
    // A 3 x 3 sheet gives 0 3 1 4 2 5, the join 5 3, then 3 6 4 7 5 8: 14 indices.
    int n = 0;
    for (int y = 0; y + 1 < mHeight; ++y)
    {
        if (y > 0)
        {
            // Degenerate joins: the last index of one row pair, the first of the next.
            sInds[n] = sInds[n - 1];
            ++n;
            sInds[n++] = static_cast<uint16_t>(mWidth * y);
        }
        for (int x = 0; x < mWidth; ++x)
        {
            sInds[n++] = static_cast<uint16_t>(x + mWidth * y);
            sInds[n++] = static_cast<uint16_t>(x + mWidth * (y + 1));
        }
    }
    sIndexCount = n;
}

void ClCloth::tick(float dt)
{
    if (smData.mpSheets == nullptr || smData.mSheetCount <= 0)
    {
        return;
    }
    const ClVector3d wind = ClWind::getWindVector();
    // A longer frame is cut, not split: 0.1 s advances the cloth by 0.033333 s, which keeps the
    // explicit spring step short.
    const float step = dt > scStepLimit ? scStepLimit : dt;
    for (int i = 0; i < smData.mSheetCount; ++i)
    {
        smData.mpSheets[i].tick(step, wind);
    }
}

void ClCloth::render(const ClCamera* camera)
{
    for (int i = 0; smData.mpSheets != nullptr && i < smData.mSheetCount; ++i)
    {
        smData.mpSheets[i].render(camera);
    }
}
