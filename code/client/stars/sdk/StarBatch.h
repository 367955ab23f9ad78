// One of the star field's twelve point batches: the stars of one kind in the cone
// around one axis, with the device point model drawn from them.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zdraw/DrawTypes.h"
#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zio/Persistent.h"
#include "zmath/Color.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"

namespace HV {

// What a draw answers when a device resource of the model is gone: the model is made
// again (the batches) or dropped (the sprites).
inline constexpr ZUtils::Result kModelMissing = ZDraw::kQueryOutOfOrder;

struct StarBatch {
    ZMath::Vec4f axis{0.0f, 0.0f, 0.0f, 0.0f};
    float coneAngle = 0.0f;
    size_t count = 0;
    std::vector<ZMath::Vec3<float>> positions;
    std::vector<ZMath::Color4b> colours;
    std::vector<float> brightness;
    ZUtils::Ptr<ZDraw::Model> model;

    // Codes the batch under its one name; the first failing step's result.
    ZUtils::Result persist(ZIO::Codec* codec, const char* name);
    // Drops the old model and makes a static point model of the stars (none for a batch
    // without stars); kFailure raised when the lists hold fewer than `count` stars.
    ZUtils::Result buildModel(ZDraw::Renderer* device);
};

// A static point model of `count` vertices with position, colour and brightness
// (texture coordinate 0), filled from the three arrays.
ZUtils::Result makePointModel(ZDraw::Renderer* device, uint32_t count, const ZMath::Vec3<float>* positions,
                              const ZMath::Color4b* colours, const float* brightness, ZDraw::Model** out);

} // namespace HV
