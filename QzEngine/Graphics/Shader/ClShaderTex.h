#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

struct ClImageWii;

// A texture reference of render data: a texture id and up to three images.
struct ClShaderTex
{
    QzBE<int32_t> mIndex;
    QzBEAddr<ClImageWii> tex0;
    QzBEAddr<ClImageWii> tex1;
    QzBEAddr<ClImageWii> tex2;
};
static_assert(sizeof(ClShaderTex) == 16);
