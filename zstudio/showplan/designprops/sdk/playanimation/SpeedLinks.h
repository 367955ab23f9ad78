// The speed links of the "Play Animation Editor": an ordered map from animation time to
// playback time (seconds), one link per animation time, read as a piecewise-linear
// mapping both ways. Before the first link the first segment goes on; after the last
// link the last link's time holds.
//
//     ZStudio::PlayAnimationEditorDlgHelpers::SpeedLinks links;
//     links.add(0.0f, 0.0f);
//     links.add(4.0f, 2.0f);                        // twice as fast
//     float p = links.animToPlayback(1.0f);        // 0.5
#pragma once

#include <map>

namespace ZStudio::PlayAnimationEditorDlgHelpers {

class SpeedLinks {
public:
    using Map = std::map<float, float>;
    // False (nothing changed) when a link lies at that animation time already.
    bool add(float animTime, float playbackTime) { return mLinks.emplace(animTime, playbackTime).second; }
    // The link at `oldAnimTime` (playback time 0 when there was none) goes to
    // `newAnimTime`, unless a link is there already.
    void move(float oldAnimTime, float newAnimTime);
    // Sets the playback time of the link at the animation time, made when missing.
    void change(float animTime, float playbackTime) { mLinks[animTime] = playbackTime; }
    void clear() { mLinks.clear(); }
    const Map& links() const { return mLinks; }
    bool operator==(const SpeedLinks& other) const { return mLinks == other.mLinks; }

    // 0 for no links.
    float animToPlayback(float animTime) const;
    float playbackToAnim(float playbackTime) const;

private:
    Map mLinks;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
