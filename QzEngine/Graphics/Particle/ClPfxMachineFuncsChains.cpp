// The particle machine's chains: trails, lightning bolts, flames and fires,
// their emitters and their ticks, and the flame spine's spline. Leans on
// ClPfxMachineFuncsInternal.h and on ClPfxMachineFuncsMove.cpp for the boxes.
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncsInternal.h"

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace QzPfxMachine
{
// ---- chains: trails, flames, bolts ----

// Links a bare element after `previous` (or first) of the head's chain.
void linkSample(ClPfxBasicParticle* head, ClPfxBasicParticle* previous, ClPfxBasicParticle* sample,
                const ClVector3d& at)
{
    store(sample->mPosition, at);
    // The pattern's list is walked through mpNext and holds heads only, so a sample leaves that
    // link null and hangs off its head through mSample instead.
    sample->mpNext = nullptr;
    sample->mSample.mpNextSample = nullptr;
    sample->mSample.mpPrevSample = previous;
    if (previous)
    {
        previous->mSample.mpNextSample = sample;
    }
    else
    {
        head->mChain.mpFirstSample = sample;
    }
    head->mChain.mpLastSample = sample;
    // The count goes up one link at a time, so the chain's pointers and mNumSamples must be
    // cleared on the head before its first sample is linked.
    ++head->mChain.mNumSamples;
}

// Trails and flames share this path. A head that cannot be made ends the emission for the tick,
// while a sample that cannot be made only shortens its own chain.
void emitChain(ClPfxPattern* pattern, const void* container, float dt, bool flame)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    if (flame && !paramsOf(pattern).getRelativePos())
    {
        const ClVector3d r = paramVec(container, 56);
        ClMatrix f;
        f.fastCreateRotationMatrix(r.x, r.y, r.z);
        emit.mEmit.multMatrix(f);
    }
    // The sample count is the last word of either container: at 56 of a trail's 60 bytes, at 80 of
    // a flame's 84, behind the two rotation limits. It is read as signed, so zero or less gives a
    // head without samples.
    const int32_t samples = static_cast<int32_t>(paramWord(container, flame ? 80 : 56));
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* head = pattern->initializeTrailHead(0.0f);
        if (!head)
        {
            return;
        }
        emit.place(head, drawVec(container, 32, 44));
        head->mChain.mpFirstSample = nullptr;
        head->mChain.mpLastSample = nullptr;
        head->mChain.mNumSamples = 0;
        // Trails never inherit the emitter's motion.
        store(head->mVelocity, emit.velocity(drawVec(container, 8, 20), false));
        ClPfxBasicParticle* previous = nullptr;
        for (int32_t n = 0; n < samples; ++n)
        {
            ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
            if (!sample)
            {
                // The chain stays usable at its shorter length, because mNumSamples has counted
                // only the samples that were linked.
                break;
            }
            // Every sample starts on the head, so a new chain has no length until its points are
            // moved apart.
            linkSample(head, previous, sample, vec(head->mPosition));
            previous = sample;
        }
    }
}

// Lays each bolt as a straight line from a drawn start to a drawn end, with the points between
// them shifted at random. The ticks can then pin the ends again and redraw the middle.
void emitLightning(ClPfxPattern* pattern, const void* container, float dt)
{
    ClEmit emit(pattern, dt);
    if (!emit.begin())
    {
        return;
    }
    // The head counts as the first point, so a bolt has one sample fewer than this. A value of 1
    // or less gives a head alone, which tickLightning skips.
    const int32_t points = static_cast<int32_t>(paramWord(container, 80));
    for (int i = 0; i < emit.mCount; ++i)
    {
        emit.attempt();
        ClPfxBasicParticle* head = pattern->initializeTrailHead(0.0f);
        if (!head)
        {
            return;
        }
        ClPfxChainPart& chain = head->mChain;
        chain.mJitterTimer = 0.0f;
        const ClVector3d s0 = emit.mSpawn;
        // The spawn point steps back once per bolt, after the start has been taken from it. An end
        // without a target is therefore drawn about the stepped point.
        emit.mSpawn = emit.mSpawn - emit.mStep;
        const ClVector3d start = s0 + drawVec(container, 8, 20);
        store(head->mPosition, start);
        store(head->mVelocity, ClVector3d(0.0f, 0.0f, 0.0f));
        chain.mpFirstSample = nullptr;
        chain.mpLastSample = nullptr;
        chain.mNumSamples = 0;
        const ClVector3d end =
            drawVec(container, 32, 44) + (pattern->mUseTargetPosition ? pattern->mTargetPosition : emit.mSpawn);
        store(chain.mRenderJitterMin, paramVec(container, 84));
        store(chain.mRenderJitterMax, paramVec(container, 96));
        chain.mRenderDetail = paramWord(container, 132);
        ClPfxBasicParticle* previous = nullptr;
        for (int32_t j = 1; j < points; ++j)
        {
            ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
            if (!sample)
            {
                break;
            }
            // With 5 points, j runs from 1 to 4 and t is 0.25, 0.5, 0.75 and 1. The divisor cannot
            // be zero, since the loop body needs at least 2 points.
            const float t = static_cast<float>(j) / static_cast<float>(points - 1);
            ClVector3d at = start + (end - start) * t;
            // The last point is left without jitter so that the bolt ends exactly where it was
            // aimed.
            if (t != 1.0f)
            {
                at = at + drawVec(container, 56, 68);
            }
            linkSample(head, previous, sample, at);
            previous = sample;
        }
    }
}

// ---- lightning ----

// The cube from `lo` to `hi` about a (placed) centre, into the box.
void mergeRange(ClPfxPattern* pattern, const ClPfxVec3& position, const ClVector3d& lo, const ClVector3d& hi)
{
    // Only the centre is placed for a relative pattern; the range is added along the box's own
    // axes. The box can only grow here, point by point.
    const ClVector3d centre = isRelative(pattern) ? pattern->place(vec(position)) : vec(position);
    for (int a = 0; a < 3; ++a)
    {
        pattern->mBBoxMin.v[a] = std::fmin(pattern->mBBoxMin.v[a], centre.v[a] + lo.v[a]);
        pattern->mBBoxMax.v[a] = std::fmax(pattern->mBBoxMax.v[a], centre.v[a] + hi.v[a]);
    }
}

// Keeps both ends of each bolt pinned every tick, but redraws the points between them only when
// the jitter interval has run out. The box is merged on every tick with a nonzero dt, redrawn or
// not.
bool tickLightning(ClPfxPattern* pattern, const void* container, float dt)
{
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_LIGHTNING ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_LIGHTNING)
    {
        return false;
    }
    if (dt == 0.0f)
    {
        // A zero step changes nothing, yet it still answers true, so the bolts are not handed to
        // the default mover.
        return true;
    }
    const ClVector3d lo = paramVec(container, 8);
    const ClVector3d range = paramVec(container, 20) - lo;
    const float interval = QzPfxParam(container, 32);
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head; head = head->mpNext)
    {
        ClPfxChainPart& chain = head->mChain;
        if (!chain.mpLastSample || !chain.mpFirstSample)
        {
            continue;
        }
        if (pattern->mUseCurSpawnPos)
        {
            store(head->mPosition, pattern->mSpawnPosition);
        }
        if (pattern->mUseTargetPosition)
        {
            // The last sample is the bolt's far end. It must be set before the redraw below, which
            // takes its span from it.
            store(chain.mpLastSample->mPosition, pattern->mTargetPosition);
        }
        chain.mJitterTimer += dt;
        if (chain.mJitterTimer >= interval)
        {
            // The timer restarts from zero and drops what ran over. With an interval of 0.05 and
            // ticks of 0.02, the redraw comes on the third tick, at 0.06, and the next count
            // starts from 0.
            chain.mJitterTimer = 0.0f;
            const ClVector3d start = vec(head->mPosition);
            const ClVector3d span = vec(chain.mpLastSample->mPosition) - start;
            const int n = chain.mNumSamples;
            int i = 0;
            for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < n; s = s->mSample.mpNextSample, ++i)
            {
                // Four samples get f of 0.25, 0.5, 0.75 and 1, the same spacing the emitter used.
                // Points are rebuilt from the straight line rather than from their old places, so
                // jitter does not build up over time.
                const float f = static_cast<float>(i + 1) / static_cast<float>(n);
                ClVector3d at = start + span * f;
                if (f != 1.0f)
                {
                    float r1, r2, r3;
                    ClPfxRandom::draw3(r1, r2, r3);
                    // The first draw goes to z and the last to x; changing the order would give
                    // the same random sequence a different bolt.
                    at.z += lo.z + r1 * range.z;
                    at.y += lo.y + r2 * range.y;
                    at.x += lo.x + r3 * range.x;
                }
                store(s->mPosition, at);
            }
        }
        const ClVector3d size(head->mSize, head->mSize, head->mSize);
        const ClVector3d hi = lo + range;
        // Each point brings the whole jitter range widened by the head's size: a range of -1 to 1
        // with size 2 reaches from -3 to 3 about it. The head is merged separately because it is
        // not among the samples.
        mergeRange(pattern, head->mPosition, lo - size, hi + size);
        int i = 0;
        for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < chain.mNumSamples; s = s->mSample.mpNextSample, ++i)
        {
            mergeRange(pattern, s->mPosition, lo - size, hi + size);
        }
    }
    return true;
}

// ---- flames and fires ----

constexpr float scFlameStep = 0.016666668f;
// The two rotation limits are vectors of 12 bytes at 56 and 68, so a container must reach byte 80
// to hold both.
constexpr unsigned int scFlameEmitBytes = 80;

// The frame's flame axis: one draw between the emit container's rotation
// limits (degrees, the same draw on every axis), then the pattern's
// orientation; M and its z axis.
ClMatrix flameFrame(const ClPfxPattern* pattern, ClVector3d& axis)
{
    // Drawn before the size test, so the random sequence advances by one whether or not the
    // container has limits. Callers ask once per tick, so all flames of a pattern lean the same
    // way in that tick.
    const float r = ClPfxRandom::draw();
    ClVector3d rotation(0.0f, 0.0f, 0.0f);
    // Other emitters' containers end before the limits.
    const ClPfxFuncContainer* emit = pattern->mpEmitParams;
    if (emit->mSize.get() >= scFlameEmitBytes)
    {
        const ClVector3d lo = paramVec(emit, 56);
        rotation = (lo + (paramVec(emit, 68) - lo) * r) * scDegrees;
    }
    ClMatrix m;
    m.fastCreateRotationMatrix(rotation.x, rotation.y, rotation.z);
    m.multMatrix(pattern->mRotMatrix);
    axis = m.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f));
    return m;
}

// Centred on zero: a draw of 0.5 gives no shift, and a draw of 0.75 with amplitude 12 gives 12 *
// 0.25 / 60 = 0.05.
ClVector3d flameJitter(const ClVector3d& amplitude)
{
    float r1, r2, r3;
    ClPfxRandom::draw3(r1, r2, r3);
    return ClVector3d(amplitude.x * (r1 - 0.5f), amplitude.y * (r2 - 0.5f), amplitude.z * (r3 - 0.5f)) *
           scFlameStep;
}

float distance(const ClPfxVec3& a, const ClPfxVec3& b)
{
    const ClVector3d d = vec(a) - vec(b);
    return d.magnitude3d();
}

// Holds each head on the spawn point, pushes its samples along the flame axis and upwards, then
// has the spine spaced out again. The push uses the fixed step of a sixtieth of a second; dt only
// decides whether the tick runs at all.
bool tickFlame(ClPfxPattern* pattern, const void* container, float dt)
{
    if (paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL || dt < 0.0001f)
    {
        return false;
    }
    ClVector3d axis;
    flameFrame(pattern, axis);
    const ClVector3d jitter = paramVec(container, 8);
    const float axisSpeed = QzPfxParam(container, 20);
    const float riseFactor = QzPfxParam(container, 24);
    const ClVector3d along = axis * (axisSpeed * scFlameStep);
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head; head = head->mpNext)
    {
        store(head->mPosition, pattern->mSpawnPosition);
        ClPfxChainPart& chain = head->mChain;
        if (!chain.mpFirstSample)
        {
            continue;
        }
        // The running length of the chain from the head to the current sample, which sets how
        // strongly that sample rises.
        float d = distance(head->mPosition, chain.mpFirstSample->mPosition);
        const ClPfxBasicParticle* previous = nullptr;
        int i = 0;
        for (ClPfxBasicParticle* s = chain.mpFirstSample; s && i < chain.mNumSamples;
             s = s->mSample.mpNextSample, ++i)
        {
            const float lift = 2.0f * d / axisSpeed;
            // The rise grows with the cube of the distance. At d = 1, an axis speed of 4 and a
            // factor of 3, lift is 0.5 and the rise is 0.125 * 12.8 * 3 / 60 = 0.08.
            const float rise = lift * lift * lift * 12.8f * riseFactor * scFlameStep;
            ClVector3d to = vec(s->mPosition) + along + flameJitter(jitter) + ClVector3d(0.0f, 0.0f, rise);
            if (previous)
            {
                // The test runs from the previous sample's new place to this one's, and must come
                // before the store. The first sample has no predecessor and goes without it.
                ClPfxMachine::processAsbestos(vec(previous->mPosition), to);
            }
            store(s->mPosition, to);
            if (s->mSample.mpNextSample)
            {
                // This sample has already moved and the next has not, so the gap is measured
                // between a new place and an old one.
                d += distance(s->mPosition, s->mSample.mpNextSample->mPosition);
            }
            previous = s;
        }
        // The push has also carried the first sample off the head; this puts it back and evens out
        // the gaps.
        ClPfxMachineFuncs::reSplineTheSpine(head, container, dt);
    }
    return false;
}

// The same push as tickFlame for loose particles. With no chain to measure along, age takes the
// place of distance in the cubic rise, so older particles climb faster.
bool tickFlameJet(ClPfxPattern* pattern, const void* container, float dt)
{
    if (dt < 0.0001f)
    {
        return false;
    }
    ClVector3d axis;
    flameFrame(pattern, axis);
    const ClVector3d jitter = paramVec(container, 8);
    const ClVector3d along = axis * (QzPfxParam(container, 20) * scFlameStep);
    const float riseFactor = QzPfxParam(container, 24);
    for (ClPfxBasicParticle* p = pattern->mpPfxElement; p; p = p->mpNext)
    {
        const float rise = p->mAge * p->mAge * p->mAge * 12.8f * riseFactor * scFlameStep;
        store(p->mPosition, vec(p->mPosition) + along + flameJitter(jitter) + ClVector3d(0.0f, 0.0f, rise));
    }
    return false;
}

// Each sample climbs along the flame axis and drifts by its own wander vector, which is drawn
// again whenever its phase reaches 1. Heads stay where they were emitted; only their samples move
// and join the box.
bool tickFire(ClPfxPattern* pattern, const void* container, float dt)
{
    if (!pattern->mpPfxElement || paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_FIRE ||
        pattern->mElementKind != ClPfxParams::PARTICLE_TYPE_FIRE)
    {
        return false;
    }
    ClVector3d axis;
    const ClMatrix frame = flameFrame(pattern, axis);
    const ClVector3d root = isRelative(pattern) ? ClVector3d(0.0f, 0.0f, 0.0f) : pattern->mSpawnPosition;
    const ClVector3d amplitude = paramVec(container, 8);
    const float riseStep = QzPfxParam(container, 20) * dt;
    const float scale = QzPfxParam(container, 24);
    const float rateStep = QzPfxParam(container, 28) * dt;
    int heads = pattern->mNumParticles;
    for (ClPfxBasicParticle* head = pattern->mpPfxElement; head && heads > 0; head = head->mpNext, --heads)
    {
        ClPfxBasicParticle* sample = head->mChain.mpFirstSample;
        // Fire samples are chained through mpNext, as emitFire links them, and not through mSample
        // as in the other chains.
        for (int i = 0; sample && i < head->mChain.mNumSamples; sample = sample->mpNext, ++i)
        {
            ClPfxFireSamplePart& fire = sample->mFire;
            fire.mFirePhase += rateStep;
            const float reach = (vec(fire.mFirePosition) - root).magnitude3d() / scale;
            // Sideways wander grows with the square of the distance from the root: with a scale of
            // 2, a sample 1 away gets a quarter of the amplitude and one 4 away gets four times.
            // The vertical part is not scaled by it.
            const float q = reach * reach;
            // The rate steps of one phase add up to about 1, so a sample drifts by about one whole
            // wander vector before the next is drawn. The step is taken before that draw, so a new
            // vector first counts on the following tick.
            const ClVector3d step = frame.transform3x3(vec(fire.mFireWander) * rateStep + ClVector3d(0, 0, riseStep));
            if (fire.mFirePhase >= 1.0f)
            {
                float r1, r2, r3;
                ClPfxRandom::draw3(r1, r2, r3);
                fire.mFireWander = {amplitude.x * (r1 - 0.5f) * q * dt, amplitude.y * (r2 - 0.5f) * q * dt,
                                    amplitude.z * (r3 - 0.5f) * dt};
                fire.mFirePhase = 0.0f;
            }
            const ClVector3d from = vec(fire.mFirePosition);
            ClVector3d to = from + step;
            ClPfxMachine::processAsbestos(from, to);
            store(fire.mFirePosition, to);
            mergePlaced(pattern, fire.mFirePosition, 0.0f);
        }
    }
    return true;
}

// Makes at most one fire per call, and only when the head and all its samples can be had together.
void emitFire(ClPfxPattern* pattern, const void* container, float dt)
{
    const int32_t samples = static_cast<int32_t>(paramWord(container, 80));
    const float rate = pattern->getSpawnPerSecond();
    // Room for the head and every sample is checked up front, because the loop at the end uses
    // each element without a null test. A refusal here comes before the delay is advanced, so
    // refused ticks save up no spawns.
    if (!ClPfxMachine::elementsFree(samples + 1) || samples > ClPfxMachineFuncs::scMaxFireSamples ||
        pattern->mNumParticles >= ClPfxMachineFuncs::scMaxFires || pattern->mSpawnBlocked || !(rate > 0.0f) ||
        paramsOf(pattern).getDrawType() != ClPfxParams::PARTICLE_TYPE_FIRE)
    {
        return;
    }
    pattern->mSpawnDelay += dt;
    int count = static_cast<int>(pattern->mSpawnDelay * rate);
    if (count < 1)
    {
        return;
    }
    const int maxSpawned = paramsOf(pattern).mMaxSpawned.get();
    if (pattern->mNumParticles + count > maxSpawned)
    {
        count = maxSpawned - pattern->mNumParticles;
        // With a cap of 3, 2 fires alive and 4 due, the count becomes 1 and the delay is cut to
        // one interval, so the surplus is forgotten.
        pattern->mSpawnDelay = static_cast<float>(count) / rate;
        // A pattern at its cap makes no fire.
        if (count < 1)
        {
            return;
        }
    }
    // Only one interval is paid even if more fires are due. At a rate of 4 and a delay of 0.9, 3
    // are due, one is made, and 0.65 is left for later ticks.
    pattern->mSpawnDelay -= 1.0f / rate;
    ClPfxBasicParticle* head = pattern->initializeFireSamples(0.0f);
    if (!head)
    {
        return;
    }
    const ClVector3d root = isRelative(pattern) ? ClVector3d(0.0f, 0.0f, 0.0f) : pattern->mSpawnPosition;
    store(head->mPosition, root + drawVec(container, 32, 44));
    store(head->mVelocity, drawVec(container, 8, 20));
    head->mChain.mNumSamples = samples;
    head->mChain.mpFirstSample = nullptr;
    for (int32_t i = 0; i < samples; ++i)
    {
        ClPfxBasicParticle* sample = ClPfxMachine::emitElement();
        sample->mFire.mFirePosition = head->mPosition;
        sample->mFire.mFireWander = {0.0f, 0.0f, 0.0f};
        sample->mFire.mFirePhase = 0.0f;
        // Samples are pushed on at the front, so the null set before the loop ends up as the end
        // of the list.
        sample->mpNext = head->mChain.mpFirstSample;
        head->mChain.mpFirstSample = sample;
    }
}
} // namespace QzPfxMachine

using namespace QzPfxMachine;

namespace
{
// Scratch shared by all calls and filled afresh in each, so two splines must not run at the same
// time.
ClVector3d saOldFlamePoints[ClPfxMachineFuncs::scSpinePoints];
ClVector3d saNewFlamePoints[ClPfxMachineFuncs::scSpinePoints];
float saSegmentLengths[ClPfxMachineFuncs::scSpinePoints];
} // namespace

void ClPfxMachineFuncs::reSplineTheSpine(ClPfxBasicParticle* head, const void* container, float)
{
    ClPfxChainPart& chain = head->mChain;
    if (!chain.mpFirstSample)
    {
        return;
    }
    // Done before the points are copied, so that the curve starts at the head.
    chain.mpFirstSample->mPosition = head->mPosition;
    ClPfxBasicParticle* samples[scSpinePoints];
    int n = 0;
    for (ClPfxBasicParticle* s = chain.mpFirstSample; s && n < chain.mNumSamples && n < scSpinePoints;
         s = s->mSample.mpNextSample)
    {
        samples[n] = s;
        saOldFlamePoints[n] = vec(s->mPosition);
        // New points start as copies of the old ones, so a sample the walk below never reaches
        // keeps its place.
        saNewFlamePoints[n] = saOldFlamePoints[n];
        ++n;
    }
    if (n < 2)
    {
        return;
    }
    float total = 0.0f;
    for (int k = 0; k + 1 < n; ++k)
    {
        saSegmentLengths[k] = (saOldFlamePoints[k + 1] - saOldFlamePoints[k]).magnitude3d();
        total += saSegmentLengths[k];
    }
    const float minSpacing = QzPfxParam(container, 28);
    const float maxSpacing = QzPfxParam(container, 32);
    const float tangentScale = QzPfxParam(container, 36);
    // Dividing by the samples and not by the gaps leaves the end short: 5 samples over a length of
    // 10 get a spacing of 2, and the last lands at 8.
    float spacing = total / static_cast<float>(n);
    spacing = spacing > maxSpacing ? maxSpacing : spacing;
    // Applied last, so the minimum wins if the two limits conflict.
    spacing = spacing < minSpacing ? minSpacing : spacing;
    // Indexes past either end give the end point, so the tangents there need no special case.
    auto old = [n](int k) -> const ClVector3d& { return saOldFlamePoints[k < 0 ? 0 : (k >= n ? n - 1 : k)]; };

    int i = 0;
    float segmentStart = 0.0f;
    float segmentEnd = saSegmentLengths[0];
    // Length up to the end of the current segment that no sample has used yet. With segments 1, 4,
    // 1 and a spacing of 1.5, the first is too short; the second raises it to 5 and takes all
    // three samples, at u = 0.125, 0.5 and 0.875.
    float budget = saSegmentLengths[0];
    ClVector3d tangents(0.0f, 0.0f, 0.0f);
    int tangentCount = 0;
    int placed = 1;
    while (placed < n)
    {
        // Added up once per pass and averaged when a sample is placed, so segments skipped for
        // being too short still bend the curve.
        tangents = tangents + (old(i + 1) - old(i - 1)) * tangentScale;
        ++tangentCount;
        if (budget >= spacing)
        {
            float arc = static_cast<float>(placed) * spacing;
            // The position is multiplied out while the budget is counted down, so rounding could
            // carry it just past the segment without this limit.
            arc = arc < segmentEnd ? arc : segmentEnd;
            // A segment of no length can be reached when the spacing is zero, as with a new flame
            // still gathered on its head and no minimum; u = 1 avoids dividing by zero.
            float u = saSegmentLengths[i] > 0.0f ? (arc - segmentStart) / saSegmentLengths[i] : 1.0f;
            u = u < 1.0f ? u : 1.0f;
            const float u2 = u * u;
            const float u3 = u2 * u;
            const ClVector3d m0 = tangents * (1.0f / static_cast<float>(tangentCount));
            const ClVector3d m1 = (old(i + 2) - old(i)) * tangentScale;
            // Cubic Hermite weights: u = 0 gives the segment's first point, u = 1 its second, and
            // u = 0.5 half of each plus an eighth of the difference between the tangents.
            saNewFlamePoints[placed] = old(i) * (2.0f * u3 - 3.0f * u2 + 1.0f) + old(i + 1) * (-2.0f * u3 + 3.0f * u2) +
                                       m0 * (u3 - 2.0f * u2 + u) + m1 * (u3 - u2);
            budget -= spacing;
            tangents.set(0.0f, 0.0f, 0.0f);
            tangentCount = 0;
            ++placed;
        }
        else if (i < n - 2)
        {
            ++i;
            segmentStart = segmentEnd;
            segmentEnd += saSegmentLengths[i];
            budget += saSegmentLengths[i];
        }
        else
        {
            // The minimum spacing can ask for more length than the spine has; the samples left
            // over then stay put.
            break;
        }
    }
    // Starts at 1 because the first sample already sits on the head.
    for (int k = 1; k < n; ++k)
    {
        store(samples[k]->mPosition, saNewFlamePoints[k]);
    }
}
