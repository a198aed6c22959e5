/*
 * Finds the keyframe inputs that drive a figure's root bone by searching the segments of its
 * skeleton's mixer.
 */
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"

#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"

namespace
{
const ClMixer::Segment* rootSegment(const ClRuvoSkeleton* skeleton)
{
    const ClMixer* mixer = skeleton ? skeleton->mpMixer : nullptr;
    for (uint32_t s = 0; mixer && s < mixer->mNumSegments; ++s)
    {
        // Bit 0 of the first mask word is the root bone; the lowest-numbered segment holding it
        // wins.
        if (mixer->maSegment[s].mBoneMask[0] & 1u)
        {
            return &mixer->maSegment[s];
        }
    }
    return nullptr;
}
} // namespace

ClMixerInputKeyframe* ClRuvoFigure::getPrimaryAnim() const
{
    const ClMixer::Segment* segment = rootSegment(mpSkeleton);
    return segment ? static_cast<ClMixerInputKeyframe*>(segment->mapMixerInput[0]) : nullptr;
}

ClMixerInputKeyframe* ClRuvoFigure::getSecondaryAnim() const
{
    const ClMixer::Segment* segment = rootSegment(mpSkeleton);
    ClMixerInput* input = segment ? segment->mapMixerInput[1] : nullptr;
    // Slot 1 counts only while the mixer reports its input active, whereas getPrimaryAnim returns
    // slot 0 without asking.
    return input && mpSkeleton->mpMixer->isActive(input) ? static_cast<ClMixerInputKeyframe*>(input) : nullptr;
}
