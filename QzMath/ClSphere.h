#pragma once

// A sphere as centre and radius.
struct ClSphere
{
    float mX, mY, mZ, mR;
};

static_assert(sizeof(ClSphere) == 16);
