#include "Tarvo/AI/Actions/ClActionFaceAnchor.h"

void ClActionFaceAnchorInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}
