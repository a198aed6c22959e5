// The trigger manager's frame: 16 walking characters against 64 volumes of
// the four shapes (its process: each character's segment from its last place
// against every volume, the shape tests and the reports), against the same
// character-volume pairs' bounding rejects alone, timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr int scCharacters = 16;
constexpr int scVolumes = 64;
constexpr float scSpacing = 4.0f;
constexpr float scStride = 0.1f;

// Counts the reports its volumes send.
class Owner final : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg*) override
    {
        // One owner serves all 64 volumes, so this is the total for the whole field.
        ++mReports;
        return true;
    }
    long mReports = 0;
};

class Walker final : public ClCharacterObj
{
};

// An 8 by 8 grid of volumes 4 units apart, the shapes in turn, and 16
// hostile characters walking along x through its rows (two to a row).
struct Field
{
    Owner mOwner;
    ClTriggerAttrib maVolumes[scVolumes];
    ClEnemyRecord mRecord{};
    ClRuvoActor maActors[scCharacters];
    std::unique_ptr<Walker> mapWalkers[scCharacters];
    float maX[scCharacters] = {};

    // Returns false at the first volume that cannot be made. Volumes registered by then stay in
    // the manager and no walker exists yet; the caller's clear and removeAll handle that
    // half-built state.
    bool build()
    {
        using Face = ClTriggerAttrib::ClFace;
        for (int i = 0; i < scVolumes; ++i)
        {
            const ClVector3d at(scSpacing * float(i % 8), scSpacing * float(i / 8), 0.0f);
            ClTriggerAttrib& t = maVolumes[i];
            bool made = false;
            // The grid has 8 columns and there are 4 shapes, so a column holds one shape and each
            // row has two of each. A walker going along its row meets them all.
            switch (i % 4)
            {
            case 0:
            {
                // Across the rows: x = const, facing -x.
                const ClVector3d corners[4] = {at + ClVector3d(0, -1, 0), at + ClVector3d(0, 1, 0),
                                               at + ClVector3d(0, 1, 2), at + ClVector3d(0, -1, 2)};
                made = t.initPlane(corners);
                break;
            }
            case 1:
            {
                // Each face is a point on it and its outward normal, together a 2-unit cube
                // standing on z = 0.
                const Face faces[6] = {
                    {at + ClVector3d(1, 0, 1), ClVector3d(1, 0, 0)}, {at + ClVector3d(-1, 0, 1), ClVector3d(-1, 0, 0)},
                    {at + ClVector3d(0, 1, 1), ClVector3d(0, 1, 0)}, {at + ClVector3d(0, -1, 1), ClVector3d(0, -1, 0)},
                    {at + ClVector3d(0, 0, 2), ClVector3d(0, 0, 1)}, {at + ClVector3d(0, 0, 0), ClVector3d(0, 0, -1)}};
                made = t.initBox(faces);
                break;
            }
            case 2:
            {
                // A prism between y = -1 and y = 1. Seen from the side its corners are (0, 0), (0,
                // 2) and (1, 3) in x and z.
                const ClVector3d corners[6] = {at + ClVector3d(0, -1, 0), at + ClVector3d(0, 1, 0),
                                               at + ClVector3d(0, 1, 2),  at + ClVector3d(1, 1, 3),
                                               at + ClVector3d(1, -1, 3), at + ClVector3d(0, -1, 2)};
                made = t.initWedge(corners);
                break;
            }
            default:
                made = t.initCylinder(at, 1.0f, 2.0f);
                break;
            }
            if (!made)
            {
                return false;
            }
            t.addDetect(ClTriggerAttrib::DETECT_HOSTILE);
            ClTriggerManager::smManager.addAttribute(&t, &mOwner, false);
        }
        // One record is shared by all the walkers, which is why boundingRejects can read the
        // radius from it directly.
        mRecord.mFactionID = 2;
        mRecord.mMovementCollisionRadiusZ = 0.5f;
        for (int c = 0; c < scCharacters; ++c)
        {
            mapWalkers[c] = std::make_unique<Walker>();
            Walker& w = *mapWalkers[c];
            w.mpEnemyRecord = &mRecord;
            w.mpActor = &maActors[c];
            w.mActive = true;
            // Staggers the walkers so that they do not reach the volumes in the same frame.
            // Character 0 starts at -2 and character 1 at 0.37, both in row 0; character 15 starts
            // at 5.55 in row 7.
            maX[c] = -2.0f + 2.0f * float(c % 2) + 0.37f * float(c);
            w.setPosition(ClVector3d(maX[c], scSpacing * float(c / 2), 0.0f));
            // Last and current place start equal, so there is no movement before the first walk.
            maActors[c].setLastPosition(w.mLocation.mPosition);
            ClCharacterManager::addToActiveList(&w);
        }
        return true;
    }

    // One stride along x for everyone, wrapping past the grid's end.
    void walk()
    {
        for (int c = 0; c < scCharacters; ++c)
        {
            Walker& w = *mapWalkers[c];
            maActors[c].setLastPosition(w.mLocation.mPosition);
            // Past x = 32 the walker returns to -2, a lap of about 340 strides. In that frame the
            // last position is still near 32, so the segment spans the whole row and moved in
            // boundingRejects is about 34 instead of 0.1.
            maX[c] = maX[c] + scStride > scSpacing * 8.0f ? -2.0f : maX[c] + scStride;
            w.setPosition(ClVector3d(maX[c], w.mLocation.mPosition.y, 0.0f));
        }
    }

    // The sphere test the manager makes first for every pair, and nothing else.
    int boundingRejects() const
    {
        int near = 0;
        for (int c = 0; c < scCharacters; ++c)
        {
            const Walker& w = *mapWalkers[c];
            const ClVector3d up(0.0f, 0.0f, mRecord.mMovementCollisionRadiusZ);
            const ClVector3d now = w.mLocation.mPosition + up;
            const ClVector3d before = maActors[c].mLastLocationMatrix.getTranslation() + up;
            const float moved = (now - before).magnitude3d();
            for (const ClTriggerAttrib& t : maVolumes)
            {
                // The volume's radius is widened by the distance walked, so one passed during the
                // stride is still counted. With a stride of 0.1 and a radius of 1, the centre has
                // to be nearer than 1.1.
                near += (now - t.mPosition).magnitude3d() < t.mRadius + moved;
            }
        }
        return near;
    }

    // The record and actors are members of the field, not the walkers' own, so the pointers are
    // dropped before the walkers are destroyed. The null check covers a build that stopped before
    // making them.
    void clear()
    {
        for (auto& w : mapWalkers)
        {
            if (w)
            {
                ClCharacterManager::removeFromActiveList(w.get());
                w->mpActor = nullptr;
                w->mpEnemyRecord = nullptr;
            }
        }
    }
};

// CPU time of the calling thread, so time spent waiting for a processor does not count. 2 s and
// 500,000 ns give 2,000,500.
double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

void BM_TriggerManagerFrame(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClMemory::initialize() || !ClMemoryArena1::initialize())
    {
        state.SkipWithError("no console memory");
        return;
    }
    // Both managers are global, so they are emptied before the field registers with them and again
    // at the end.
    ClTriggerManager::smManager.removeAll();
    ClCharacterManager::reset();
    auto field = std::make_unique<Field>();
    if (!field->build())
    {
        state.SkipWithError("the volumes could not be had");
    }
    else
    {
        // These frames give the benchmark's own time, walking included. The counters come from the
        // separate blocks below, which run once per call of this function however many iterations
        // were asked for.
        for (auto _ : state)
        {
            field->walk();
            ClTriggerManager::process();
        }
        // Short alternating blocks of thread CPU time, the median of each, so
        // a busy machine's preemption lands on neither side alone.
        constexpr int scFrames = 400;
        constexpr int scRounds = 15;
        std::vector<double> frames;
        std::vector<double> rejects;
        std::vector<double> walks;
        int near = 0;
        for (int round = 0; round < scRounds; ++round)
        {
            double begin = threadMicroseconds();
            for (int i = 0; i < scFrames; ++i)
            {
                field->walk();
                ClTriggerManager::process();
            }
            frames.push_back((threadMicroseconds() - begin) / scFrames);
            begin = threadMicroseconds();
            for (int i = 0; i < scFrames; ++i)
            {
                field->walk();
                near += field->boundingRejects();
                // Keeps the compiler from dropping the comparisons, whose result is not used
                // otherwise.
                benchmark::DoNotOptimize(near);
            }
            rejects.push_back((threadMicroseconds() - begin) / scFrames);
            begin = threadMicroseconds();
            for (int i = 0; i < scFrames; ++i)
            {
                field->walk();
                // Makes the walkers' new positions count as observed, so the walk is not optimised
                // away.
                benchmark::ClobberMemory();
            }
            walks.push_back((threadMicroseconds() - begin) / scFrames);
        }
        const auto median = [](std::vector<double>& v)
        {
            // Reorders the samples, which are not needed in order again. With 15 rounds the
            // element at index 7 is the exact median.
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        const double frame = median(frames);
        const double reject = median(rejects);
        // Both sides walk the characters; the ratio is of what comes after.
        const double walk = median(walks);
        state.counters["us_per_frame"] = frame;
        state.counters["rejects_only_us_per_frame"] = reject;
        state.counters["walk_us_per_frame"] = walk;
        // Frames of 30, rejects of 6 and a walk of 2 microseconds give 28 / 4 = 7. If the rejects
        // measure no more than the walk itself, there is nothing to divide by and 0 is reported.
        state.counters["over_rejects_only"] = reject > walk ? (frame - walk) / (reject - walk) : 0.0;
        // Counts the state loop's frames as well as the timed blocks', so it grows with the number
        // of iterations.
        state.counters["reports"] = double(field->mOwner.mReports);
    }
    // Runs after a failed build too, while the field is still alive, because the managers hold
    // pointers into it.
    field->clear();
    ClTriggerManager::smManager.removeAll();
    ClCharacterManager::reset();
}
BENCHMARK(BM_TriggerManagerFrame)->Unit(benchmark::kMicrosecond);
} // namespace
