/*
 * Interpolates between neighbouring links in either direction and moves a link to another
 * animation time.
 */
#include "SpeedLinks.h"

#include <iterator>

namespace ZStudio::PlayAnimationEditorDlgHelpers {

void SpeedLinks::move(float oldAnimTime, float newAnimTime)
{
    const float playback = mLinks[oldAnimTime];
    // Erasing before inserting lets a link move to its own time: the other way round, emplace
    // would find the time taken and the erase would then lose the link.
    mLinks.erase(oldAnimTime);
    mLinks.emplace(newAnimTime, playback);
}

float SpeedLinks::animToPlayback(float animTime) const
{
    if (mLinks.empty())
        return 0.0f;
    auto current = mLinks.upper_bound(animTime);
    // Before the first link, current stays on it and the formula extends the first segment
    // backwards. With links 1 to 0 and 3 to 4, animation time 2 gives 2 and 0.5 gives -1.
    if (current != mLinks.begin())
        --current;
    const auto next = std::next(current);
    if (next == mLinks.end() || animTime == current->first)
        return current->second;
    return current->second +
           (animTime - current->first) / (next->first - current->first) * (next->second - current->second);
}

float SpeedLinks::playbackToAnim(float playbackTime) const
{
    if (mLinks.empty())
        return 0.0f;
    // Walking in animation-time order: the last link whose playback time is not greater.
    auto current = mLinks.begin();
    // The map is ordered by animation time, not playback time, so a search by key cannot be used
    // here.
    for (auto link = mLinks.begin(); link != mLinks.end(); ++link)
        if (link->second <= playbackTime)
            current = link;
    const auto next = std::next(current);
    if (next == mLinks.end() || playbackTime == current->second)
        return current->first;
    return current->first +
           (playbackTime - current->second) / (next->second - current->second) * (next->first - current->first);
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
