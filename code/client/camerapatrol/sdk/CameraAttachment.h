// What a camera controller is attached to: the camera, held as the interface the
// controller drives it through, and the transform the controller moves.
//
//     ZUtils::Result attach(ZUtils::Unknown* camera, ZScene::Transform* transform) override
//     {
//         return mAttachment.attach(camera, transform);
//     }
#pragma once

#include <type_traits>

#include "zscene/Transform.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace HV {

template <class Camera>
struct CameraAttachment {
    // kFailure, changing nothing, without a transform or a camera of that interface.
    ZUtils::Result attach(ZUtils::Unknown* from, ZScene::Transform* to)
    {
        if (!from || !to)
            return ZUtils::kFailure;
        ZUtils::Ptr<Camera> held;
        if constexpr (std::is_same_v<Camera, ZUtils::Unknown>)
            held = from;
        else if (ZUtils::failed(held.query(from)))
            return ZUtils::kFailure;
        camera = held;
        transform = to;
        attached = true;
        return ZUtils::kSuccess;
    }
    void detach()
    {
        camera = nullptr;
        transform = nullptr;
        attached = false;
    }

    bool attached = false;
    ZUtils::Ptr<Camera> camera;
    ZUtils::Ptr<ZScene::Transform> transform;
};

} // namespace HV
