#pragma once
#include "QzMath/ClMatrix.h"

class ClPropObj;
struct ClAnimTriggerData;

// The note-track triggers animated and figure props share, tried in turn on
// one trigger: a launch asks the prop's script to fire ("FireProjectile" with
// the bone's position and the prop's heading); a particle starts at the prop,
// or starts and rides on the bone. `boneToWorld` is null for a bone the
// skeleton lacks: a launch or an attachment on it is skipped.
void QzHandlePropNoteTrack(ClPropObj& prop, const ClAnimTriggerData* trigger, int boneIndex,
                           const ClMatrix* boneToWorld);
