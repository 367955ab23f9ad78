// What the viewer's PlayAllAnimations starts: one animator per stored animation-set
// link of a database, playing the link's animations one after another in a loop, with
// short blends between them; the next press stops them all.
#pragma once

#include <vector>

#include "zanimation/Animation.h"
#include "zanimation/Chain.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZScene {

class AnimationPlayer {
public:
    static constexpr float kBlendSeconds = 0.2f;

    AnimationPlayer() = default;
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;
    ~AnimationPlayer() { stop(); }

    // Stops what plays, or, when nothing does, starts every link of the database.
    void toggle(ZStore::Database* database, float speed);
    // The playback speed of every animator started.
    void setSpeed(float speed);
    const std::vector<ZUtils::Ptr<ZAnimation::Animator>>& animators() const { return mAnimators; }

private:
    // Stops every animator and opens every loop, whose chains hold each other.
    void stop();

    std::vector<ZUtils::Ptr<ZAnimation::Animator>> mAnimators;
    // The blend of each loop that leads back to its first chain.
    std::vector<ZUtils::Ptr<ZAnimation::AnimationChain>> mLoopClosings;
};

} // namespace ZScene
