#pragma once
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClRuvoActor;

// A note track's particle effect: turned locally by the angles `rot` (radians), placed
// at the bone (the owner itself for a bone the figure lacks) and started in
// the owner's sector. Attached, it rides on the bone from then on.
void QzStartNoteTrackParticle(ClAttributeObj& owner, const ClRuvoActor* actor, int pfxType, const ClVector3d& rot,
                              int boneIndex, bool attach, bool useRelativeVelocity);
