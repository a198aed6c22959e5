#pragma once
#include <cstdint>

#include "QzEngine/Rudi/ClBrx.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"

class ClRudiCubicCurve;

// Plays one key track of a cinematic stream. The keys stay in the stream (which
// the loader verified: counts of at least one that fit their record); the
// interpolator points at them and keeps its current value.
struct ClBrxInterpolator
{
    // Interpolation types of the stream's tracks.
    enum eType
    {
        eHold = 1,
        eLinear = 2,
        eHermite = 3,
        eSpherical = 4,
        eLinearOrHold = 5,
        eCubic = 6,
    };

    float mTime;
    int16_t mType;
    int16_t mRemaining;
    float mTotal;
    ClRudiCubicCurve* mpCurve;
    const void* mpFrom;
    const void* mpTo;
    const void* mpReported;
    float mValue;
    ClVector3d mValue3d;
    ClQuaternion mValueQuaternion;

    void initialize();
    void initializeQuaternion();
    // A curve for a cubic track, once; from the current allocator (the
    // cinematic's memory while it plays). Without one the track plays as Hermite.
    void allocate(int type, int count);

    void set1d(const int32_t* count, const ClBrx::ClKey1d* keys);
    void set3d(int type, const int32_t* count, const ClBrx::ClKey3d* keys);
    void set4d(int type, const int32_t* count, const ClBrx::ClKey4d* keys);
    // Installs a record's track from where its count sits (a big-endian field).
    void set1d(const QzBE<int32_t>& count, const ClBrx::ClKey1d* keys);
    void set3d(int type, const QzBE<int32_t>& count, const ClBrx::ClKey3d* keys);
    void set4d(int type, const QzBE<int32_t>& count, const ClBrx::ClKey4d* keys);

    void tick1d(float milliseconds);
    void tick3d(float milliseconds);
    void tickQuaternion(float milliseconds);

    // A newly reached key, once.
    bool getKeyValue3d(ClVector3d& value);
    bool getKeyValueQuaternion(ClQuaternion& value);

    static void interpolateTime(int easing, float& t);

    bool isPlaying() const { return mpTo != nullptr; }
};
