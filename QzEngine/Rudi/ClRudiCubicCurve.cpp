/*
 * Runs a cubic spline through timed 3D keys, solving x, y and z separately. setCurve has to come
 * first: it turns key durations into running times and solves the second derivatives that
 * getPointAtTime blends with the key values. The keys are kept by pointer, so they must stay alive
 * and unchanged while the curve is in use.
 */
#include "QzEngine/Rudi/ClRudiCubicCurve.h"

namespace
{
// Keys of zero duration put two knots at one time; their segment has no slope.
float ratio(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}
} // namespace

void ClRudiCubicCurve::setCurve(int count, const ClBrx::ClKey3d* keys, float startSlope, float endSlope)
{
    // A negative count becomes an empty curve, and keys beyond scMaxKeys are left out, which keeps
    // the fixed arrays in bounds.
    mKeyCount = count < 0 ? 0 : (count > scMaxKeys ? scMaxKeys : count);
    mpKeys = keys;
    float time = 0.0f;
    for (int i = 0; i < mKeyCount; ++i)
    {
        // A key's own duration is added before its time is stored: durations 0, 500, 500 give
        // times 0, 500, 1000.
        time += keys[i].mDuration;
        maTime[i] = time;
    }
    generateSpline(startSlope, endSlope);
}

void ClRudiCubicCurve::generateSpline(float startSlope, float endSlope)
{
    if (mKeyCount < 2)
    {
        return;
    }
    float y[scMaxKeys];
    float y2[scMaxKeys];
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int i = 0; i < mKeyCount; ++i)
        {
            y[i] = mpKeys[i].maValue[axis];
        }
        spline(y, startSlope, endSlope, y2);
        for (int i = 0; i < mKeyCount; ++i)
        {
            maSecondDerivative[i].maXyz[axis] = y2[i];
        }
    }
}

void ClRudiCubicCurve::spline(const float* y, float startSlope, float endSlope, float* y2) const
{
    const float* x = maTime;
    const int n = mKeyCount;
    float u[scMaxKeys];
    // A slope above 0.99e30 asks for a natural end, with zero second derivative.
    if (startSlope > 0.99e30f)
    {
        y2[0] = u[0] = 0.0f;
    }
    else
    {
        y2[0] = -0.5f;
        u[0] = ratio(3.0f, x[1] - x[0]) * (ratio(y[1] - y[0], x[1] - x[0]) - startSlope);
    }
    // Forward elimination of a tridiagonal system. Times 0, 1, 3 with values 0, 1, 1 and natural
    // ends give sig 1/3, p 2 and u -1.
    for (int i = 1; i < n - 1; ++i)
    {
        const float sig = ratio(x[i] - x[i - 1], x[i + 1] - x[i - 1]);
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = ratio(sig - 1.0f, p);
        const float d = ratio(y[i + 1] - y[i], x[i + 1] - x[i]) - ratio(y[i] - y[i - 1], x[i] - x[i - 1]);
        u[i] = ratio(ratio(6.0f * d, x[i + 1] - x[i - 1]) - sig * u[i - 1], p);
    }
    float qn = 0.0f;
    float un = 0.0f;
    if (endSlope <= 0.99e30f)
    {
        qn = 0.5f;
        un = ratio(3.0f, x[n - 1] - x[n - 2]) * (endSlope - ratio(y[n - 1] - y[n - 2], x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = ratio(un - qn * u[n - 2], qn * y2[n - 2] + 1.0f);
    // Back substitution needs the later result first, so it runs from the end; the example above
    // yields -1 for the middle key.
    for (int k = n - 2; k >= 0; --k)
    {
        y2[k] = y2[k] * y2[k + 1] + u[k];
    }
}

ClVector3d ClRudiCubicCurve::getPointAtTime(float time) const
{
    if (mKeyCount == 0)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    if (mKeyCount == 1)
    {
        return mpKeys[0].value();
    }
    int i = 1;
    while (i < mKeyCount && !(maTime[i] > time))
    {
        ++i;
    }
    float u = 1.0f;
    // At or past the last key, u stays 1 and the result is that key's value.
    if (i == mKeyCount)
    {
        i = mKeyCount - 1;
    }
    else
    {
        u = ratio(time - maTime[i - 1], maTime[i] - maTime[i - 1]);
    }
    const float h = maTime[i] - maTime[i - 1];
    const float a = 1.0f - u;
    const float b = u;
    // Both cubic terms vanish at u 0 and 1, so the curve meets its keys.
    const float ca = (a * a * a - a) * h * h / 6.0f;
    const float cb = (b * b * b - b) * h * h / 6.0f;
    const ClVector3d p0 = mpKeys[i - 1].value();
    const ClVector3d p1 = mpKeys[i].value();
    const ClVector3d& d0 = maSecondDerivative[i - 1];
    const ClVector3d& d1 = maSecondDerivative[i];
    return ClVector3d(a * p0.x + b * p1.x + ca * d0.x + cb * d1.x, a * p0.y + b * p1.y + ca * d0.y + cb * d1.y,
                      a * p0.z + b * p1.z + ca * d0.z + cb * d1.z);
}
