/*
 * Two floats sharing storage with two arrays; the default constructor leaves them unset.
 */
#pragma once

// A 2-component vector.
struct ClVector2d
{
    union
    {
        struct
        {
            float x, y;
        };
        float maXy[2];
        float v[2];
    };

    ClVector2d() {}
    ClVector2d(float x_, float y_)
    {
        x = x_;
        y = y_;
    }
};
