// The animation a chain or a tweener names to follow it, with the speed and the start
// offset it is to play at.
#pragma once

#include "PersistObject.h"
#include "zanimation/Animation.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZAnimation {

struct NextAnimation {
    ZUtils::Ptr<Animation> animation;
    float offset = 0.0f;
    float speed = 1.0f;

    // What getNext gives: each of the three asked for, the animation counted.
    void handOut(Animation** next, float* speedOut, float* offsetOut) const
    {
        if (next)
            *next = ZUtils::Ptr<Animation>(animation).detach();
        if (speedOut)
            *speedOut = speed;
        if (offsetOut)
            *offsetOut = offset;
    }

    void set(Animation* next, float nextSpeed, float nextOffset)
    {
        animation = next;
        speed = nextSpeed;
        offset = nextOffset;
    }

    // Stored as "animation", "offset" and "speed".
    ZUtils::Result persist(ZIO::Codec* codec)
    {
        ZUtils::Result result;
        if (ZUtils::failed(result = persistObject(codec, "animation", animation)) ||
            ZUtils::failed(result = codec->codeFloat("offset", &offset)) ||
            ZUtils::failed(result = codec->codeFloat("speed", &speed)))
            return result;
        return ZUtils::kSuccess;
    }
};

} // namespace ZAnimation
