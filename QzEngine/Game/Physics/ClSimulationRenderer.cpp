#include "QzEngine/Game/Physics/ClSimulationRenderer.h"

#include <cmath>

#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"

ClSimulationRenderer::ClTubeVertex ClSimulationRenderer::sSimVertexArray[2 * scTubeSides];
uint8_t ClSimulationRenderer::sBottomCapIndexArray[scTubeSides];
uint8_t ClSimulationRenderer::sTopCapIndexArray[scTubeSides];
uint8_t ClSimulationRenderer::sSidesIndexArray[2 * scTubeSides + 2];
ClSimulationRenderer::ClDrawStringHeader ClSimulationRenderer::smaDrawStringHeaderPool[scHeaderCount];
ClSimulationRenderer::ClString ClSimulationRenderer::smaStringPool[scStringCount];
ClSimulationRenderer::ClStringPointEntry ClSimulationRenderer::smaStringPointEntryPool[scPointEntryCount];
ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::smpActiveDrawStringHeaderRoot = nullptr;
ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::smpFreeDrawStringHeaderRoot = nullptr;
int ClSimulationRenderer::smSimulationHeadersInUseCount = 0;
ClSimulationRenderer::ClString* ClSimulationRenderer::smpFreeStringRoot = nullptr;
int ClSimulationRenderer::smStringsInUseCount = 0;
ClSimulationRenderer::ClStringPointEntry* ClSimulationRenderer::smpFreeStringPointEntryRoot = nullptr;
int ClSimulationRenderer::smPointsInUseCount = 0;
int ClSimulationRenderer::smDrawCamerasUsedCount = 0;
int ClSimulationRenderer::smDrawListEntriesUsedCount = 0;
int ClSimulationRenderer::smDrawListByTextureUsedCount = 0;
bool ClSimulationRenderer::smbTeleportalItemsQueued = false;

void ClSimulationRenderer::initialize()
{
    smpActiveDrawStringHeaderRoot = nullptr;
    smpFreeDrawStringHeaderRoot = nullptr;
    for (int i = scHeaderCount - 1; i >= 0; --i)
    {
        smaDrawStringHeaderPool[i] = ClDrawStringHeader();
        smaDrawStringHeaderPool[i].mpNext = smpFreeDrawStringHeaderRoot;
        smpFreeDrawStringHeaderRoot = &smaDrawStringHeaderPool[i];
    }
    smpFreeStringRoot = nullptr;
    for (int i = scStringCount - 1; i >= 0; --i)
    {
        smaStringPool[i] = ClString();
        smaStringPool[i].mpNext = smpFreeStringRoot;
        smpFreeStringRoot = &smaStringPool[i];
    }
    smpFreeStringPointEntryRoot = nullptr;
    for (int i = scPointEntryCount - 1; i >= 0; --i)
    {
        smaStringPointEntryPool[i] = ClStringPointEntry();
        smaStringPointEntryPool[i].mpNext = smpFreeStringPointEntryRoot;
        smpFreeStringPointEntryRoot = &smaStringPointEntryPool[i];
    }
    smSimulationHeadersInUseCount = 0;
    smStringsInUseCount = 0;
    smPointsInUseCount = 0;
    smDrawCamerasUsedCount = 0;
    smDrawListEntriesUsedCount = 0;
    smDrawListByTextureUsedCount = 0;
    smbTeleportalItemsQueued = false;
    for (int i = 0; i < scTubeSides; ++i)
    {
        const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / scTubeSides;
        const float v = static_cast<float>(i) / (scTubeSides - 1);
        sSimVertexArray[i] = {std::cos(a), std::sin(a), 0.0f, 0.0f, v};
        sSimVertexArray[i + scTubeSides] = {std::cos(a), std::sin(a), 1.0f, 1.0f, v};
        sBottomCapIndexArray[i] = static_cast<uint8_t>(i);
        sTopCapIndexArray[i] = static_cast<uint8_t>(i + scTubeSides);
        sSidesIndexArray[2 * i] = static_cast<uint8_t>(i);
        sSidesIndexArray[2 * i + 1] = static_cast<uint8_t>(i + scTubeSides);
    }
    sSidesIndexArray[2 * scTubeSides] = 0;
    sSidesIndexArray[2 * scTubeSides + 1] = scTubeSides;
}

void ClSimulationRenderer::reset()
{
    QzCallLog::record("ClSimulationRenderer::reset");
    smDrawCamerasUsedCount = 0;
    smDrawListEntriesUsedCount = 0;
    smDrawListByTextureUsedCount = 0;
    smbTeleportalItemsQueued = false;
}

void ClSimulationRenderer::render()
{
    // Nothing queues strands for a camera yet, so there is no draw list to walk.
    QzCallLog::record("ClSimulationRenderer::render");
}

ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::header(int simulationId)
{
    for (ClDrawStringHeader* h = smpActiveDrawStringHeaderRoot; h != nullptr; h = h->mpNext)
    {
        if (h->mSimulationId == simulationId)
        {
            return h;
        }
    }
    return nullptr;
}

const ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::findHeader(int simulationId)
{
    return header(simulationId);
}

ClSimulationRenderer::ClStringPointEntry* ClSimulationRenderer::getStringPointEntry()
{
    ClStringPointEntry* entry = smpFreeStringPointEntryRoot;
    if (entry == nullptr)
    {
        return nullptr;
    }
    smpFreeStringPointEntryRoot = entry->mpNext;
    *entry = ClStringPointEntry();
    ++smPointsInUseCount;
    return entry;
}

void ClSimulationRenderer::freeStringPointEntry(ClStringPointEntry* entry)
{
    if (entry == nullptr)
    {
        return;
    }
    entry->mpPoint = nullptr;
    entry->mpNext = smpFreeStringPointEntryRoot;
    smpFreeStringPointEntryRoot = entry;
    --smPointsInUseCount;
}

void ClSimulationRenderer::freeEntries(ClStringPointEntry* first)
{
    while (first != nullptr)
    {
        ClStringPointEntry* next = first->mpNext;
        freeStringPointEntry(first);
        first = next;
    }
}

ClSimulationRenderer::ClString* ClSimulationRenderer::takeString(float width)
{
    ClString* string = smpFreeStringRoot;
    if (string == nullptr)
    {
        ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d strings in use, string dropped\n",
                             scStringCount);
        return nullptr;
    }
    smpFreeStringRoot = string->mpNext;
    *string = ClString();
    string->mWidth = width;
    ++smStringsInUseCount;
    return string;
}

void ClSimulationRenderer::freeString(ClString* string)
{
    freeEntries(string->mpFirst);
    string->mpFirst = nullptr;
    string->mPointCount = 0;
    string->mpNext = smpFreeStringRoot;
    smpFreeStringRoot = string;
    --smStringsInUseCount;
}

void ClSimulationRenderer::removeString(ClDrawStringHeader* h, ClString* string)
{
    for (ClString** link = &h->mpFirstString; *link != nullptr; link = &(*link)->mpNext)
    {
        if (*link == string)
        {
            *link = string->mpNext;
            freeString(string);
            return;
        }
    }
}

bool ClSimulationRenderer::addDrawString(const ClSDFDrawString* record, const QzBE<int32_t>* pointIds,
                                         const ClSimulationBase* simulation)
{
    if (record == nullptr || simulation == nullptr)
    {
        return false;
    }
    ClDrawStringHeader* h = header(simulation->mSimulationID);
    if (h == nullptr)
    {
        h = smpFreeDrawStringHeaderRoot;
        if (h == nullptr)
        {
            ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d simulation headers in use, string dropped\n",
                                 scHeaderCount);
            return false;
        }
        smpFreeDrawStringHeaderRoot = h->mpNext;
        *h = ClDrawStringHeader();
        h->mSimulationId = simulation->mSimulationID;
        h->mTextureIndex = record->mTextureIndex.get();
        h->mTextureRepeat = record->mTextureRepeat.get();
        h->mWidth = record->mWidth.get();
        h->mpNext = smpActiveDrawStringHeaderRoot;
        smpActiveDrawStringHeaderRoot = h;
        ++smSimulationHeadersInUseCount;
    }
    ClString* string = takeString(record->mWidth.get());
    if (string == nullptr)
    {
        return false;
    }
    string->mpNext = h->mpFirstString;
    h->mpFirstString = string;
    ClStringPointEntry* last = nullptr;
    const int count = record->mPointCount.get();
    for (int i = 0; i < count; ++i)
    {
        ClControlPoint* point = simulation->getControlPointByInitializationId(pointIds[i].get());
        if (point == nullptr)
        {
            continue;
        }
        ClStringPointEntry* entry = getStringPointEntry();
        if (entry == nullptr)
        {
            ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d string points in use, string cut short\n",
                                 scPointEntryCount);
            break;
        }
        entry->mpPoint = point;
        if (last != nullptr)
        {
            const ClVector3d step = point->mCurrentPosition - last->mpPoint->mCurrentPosition;
            entry->mTextureCoordinate = last->mTextureCoordinate + h->mTextureRepeat * step.magnitude3d();
            last->mpNext = entry;
        }
        else
        {
            string->mpFirst = entry;
        }
        last = entry;
        ++string->mPointCount;
    }
    return true;
}

bool ClSimulationRenderer::splitDrawString(int simulationId, int, const ClControlPoint* a, bool aDropped,
                                           const ClControlPoint* b, bool bDropped, ClControlPoint* n1,
                                           ClControlPoint* n2, float t)
{
    ClDrawStringHeader* h = header(simulationId);
    if (h == nullptr || a == nullptr || b == nullptr)
    {
        return false;
    }
    for (ClString* string = h->mpFirstString; string != nullptr; string = string->mpNext)
    {
        ClStringPointEntry* previous = nullptr;
        int k = 1;
        for (ClStringPointEntry* e = string->mpFirst; e != nullptr; previous = e, e = e->mpNext, ++k)
        {
            ClStringPointEntry* f = e->mpNext;
            if (f == nullptr || e->mpPoint == nullptr || e->mpPoint->mId != a->mId || f->mpPoint != b)
            {
                continue;
            }
            const float v = e->mTextureCoordinate + t * (f->mTextureCoordinate - e->mTextureCoordinate);
            const int after = string->mPointCount - k;
            e->mpNext = nullptr;
            // A's side.
            if (aDropped)
            {
                freeStringPointEntry(e);
                if (previous != nullptr)
                {
                    previous->mpNext = nullptr;
                    string->mPointCount = k - 1;
                }
                else
                {
                    string->mpFirst = nullptr;
                    removeString(h, string);
                }
            }
            else
            {
                string->mPointCount = k;
                ClStringPointEntry* end = n1 != nullptr ? getStringPointEntry() : nullptr;
                if (end != nullptr)
                {
                    end->mpPoint = n1;
                    end->mTextureCoordinate = v;
                    e->mpNext = end;
                    string->mPointCount = k + 1;
                }
            }
            // B's side.
            if (bDropped)
            {
                freeEntries(f);
                return true;
            }
            ClString* piece = takeString(h->mWidth);
            if (piece == nullptr)
            {
                freeEntries(f);
                return true;
            }
            piece->mPointCount = after;
            piece->mpFirst = f;
            ClStringPointEntry* start = n2 != nullptr ? getStringPointEntry() : nullptr;
            if (start != nullptr)
            {
                start->mpPoint = n2;
                start->mTextureCoordinate = v;
                start->mpNext = f;
                piece->mpFirst = start;
                ++piece->mPointCount;
            }
            piece->mpNext = h->mpFirstString;
            h->mpFirstString = piece;
            return true;
        }
    }
    return false;
}

void ClSimulationRenderer::freeSimulation(int simulationId)
{
    for (ClDrawStringHeader** link = &smpActiveDrawStringHeaderRoot; *link != nullptr; link = &(*link)->mpNext)
    {
        ClDrawStringHeader* h = *link;
        if (h->mSimulationId != simulationId)
        {
            continue;
        }
        while (h->mpFirstString != nullptr)
        {
            removeString(h, h->mpFirstString);
        }
        *link = h->mpNext;
        h->mSimulationId = -1;
        h->mpNext = smpFreeDrawStringHeaderRoot;
        smpFreeDrawStringHeaderRoot = h;
        --smSimulationHeadersInUseCount;
        return;
    }
}

void ClSimulationRenderer::freeSimulationSubObject(int simulationId, int subObjectId)
{
    ClDrawStringHeader* h = header(simulationId);
    if (h == nullptr)
    {
        return;
    }
    ClString* string = h->mpFirstString;
    while (string != nullptr)
    {
        ClString* next = string->mpNext;
        if (string->mSubObjectId == subObjectId)
        {
            removeString(h, string);
        }
        string = next;
    }
}
