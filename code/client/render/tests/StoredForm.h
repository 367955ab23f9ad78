// What the render extensions' storage tests share: the side of an object that the
// codecs write and read.
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace RenderTest {

// The object's Persistent interface; empty when it has none.
inline ZUtils::Ptr<ZIO::Persistent> persistent(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(object);
    return stored;
}

} // namespace RenderTest
