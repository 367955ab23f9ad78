// What every driver's model keeps beside its index and vertex data: its primitive
// type, whether it is indexed, and the bounding box drawing tests for visibility. A
// driver's model derives from it over its own interfaces.
#pragma once

#include <stdint.h>

#include "zdraw/Geometry.h"
#include "zmath/Box.h"

namespace ZDraw {

template <class Base>
class ModelFields : public Base {
public:
    ModelFields(uint32_t primitiveType, bool indexed) : mPrimitiveType(primitiveType), mIndexed(indexed)
    {
        mBox.invalidate();
    }

    uint32_t getPrimitiveType() override { return mPrimitiveType; }
    bool isIndexed() override { return mIndexed; }
    // An invalid box leaves the model without one.
    ZUtils::Result setBoundingBox(const ZMath::Box3f& box) override
    {
        mBox = box;
        return ZUtils::kSuccess;
    }
    ZUtils::Result invalidateBoundingBox() override
    {
        mBox.invalidate();
        return ZUtils::kSuccess;
    }
    // An invalid box when the model has none.
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override
    {
        box = mBox;
        return ZUtils::kSuccess;
    }

protected:
    uint32_t primitiveType() const { return mPrimitiveType; }
    bool indexed() const { return mIndexed; }
    // Whether drawing tests the model's box for visibility.
    bool hasBoundingBox() const { return mBox.valid(); }
    const ZMath::Box3f& boundingBox() const { return mBox; }

private:
    uint32_t mPrimitiveType;
    bool mIndexed;
    ZMath::Box3f mBox;
};

} // namespace ZDraw
