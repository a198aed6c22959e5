/*
 * Puts projection, position matrix, viewport, scissor, colour channel and TEV into one fixed
 * state; blend, depth test, culling and vertex formats stay as they were, so the caller sets
 * those.
 */
#include "support/GXScreen.h"

#include "HostSdk/GX/GX.h"

void GXTestScreenState()
{
    Mtx44 p;
    C_MTXOrtho(p, 0, 480, 0, 640, 0, -16777215.0f);
    GXSetProjection(p, GX_ORTHOGRAPHIC);
    Mtx m;
    PSMTXIdentity(m);
    GXLoadPosMtxImm(m, GX_PNMTX0);
    GXSetViewport(0, 0, 640, 480, 0, 1);
    GXSetScissor(0, 0, 640, 480);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
}
