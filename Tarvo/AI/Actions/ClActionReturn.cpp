#include "Tarvo/AI/Actions/ClActionReturn.h"

void ClActionReturnInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.text(mNextInitialState, sizeof(mNextInitialState));
}
