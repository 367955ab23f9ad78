/*
 * Builds small models, textures and render targets through a device's own interface, checking each
 * call as it goes. The makers return a value, so they use EXPECT, because gtest's ASSERT can only
 * return from a void function; drawInto is void and stops at its first failure.
 */
#include "zdrawd3dtest/DeviceObjects.h"

#include <gtest/gtest.h>

#include "zdraw/DrawTypes.h"

namespace ZDrawD3DTest {

using namespace ZDraw;

ZUtils::Ptr<Model> triangleOf(Renderer& device, const std::vector<uint32_t>& semantics)
{
    ZUtils::Ptr<VertexArray> array;
    EXPECT_EQ(device.createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    for (uint32_t semantic : semantics) {
        // Colours take four bytes and texture coordinates two floats; every other semantic, such
        // as a position, gets three floats.
        const uint32_t type = semantic == kSemanticColor     ? kFieldColor4b
                              : semantic == kSemanticTexture ? kFieldVec2f
                                                             : kFieldVec3f;
        EXPECT_EQ(array->setComponent(type, semantic, 0), ZUtils::kSuccess);
    }
    EXPECT_EQ(array->setVertexCount(3), ZUtils::kSuccess);
    ZUtils::Ptr<Model> model;
    EXPECT_EQ(device.createModel(kUsageStatic, kPrimitiveTriangles, false, array.get(), model.put()), ZUtils::kSuccess);
    // Room for one triangle's three indices; their values are not written here.
    EXPECT_EQ(model->allocateIndices(3, 0), ZUtils::kSuccess);
    return model;
}

ZUtils::Ptr<RenderTexture> textureOf(Renderer& device)
{
    ZUtils::Ptr<RenderTexture> texture;
    // The temporary Ptr lives until the end of the whole statement, so the raw format pointer
    // stays valid during the call.
    EXPECT_EQ(device.createTexture(ZUtils::Ptr<PixelFormat>(kDefaultColorFormatClass).get(), 0, 4, 4, 1, texture.put()),
              ZUtils::kSuccess);
    return texture;
}

ZUtils::Ptr<RenderTexture> renderTextureOf(Renderer& device)
{
    ZUtils::Ptr<RenderTexture> texture;
    EXPECT_EQ(
        device.createRenderTexture(ZUtils::Ptr<PixelFormat>(kDefaultColorFormatClass).get(), 8, 8, 1, texture.put()),
        ZUtils::kSuccess);
    return texture;
}

// Makes level 0 of the texture the device's current colour target. It issues no drawing itself,
// and the target stays set after the return. A failed ASSERT leaves this function only, not the
// calling test.
void drawInto(Renderer& device, RenderTexture& texture)
{
    ZUtils::Ptr<Buffer> level;
    ASSERT_EQ(texture.getLevelBuffer(0, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device.createRenderTarget(target.put()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachColor, 0, level.get()), ZUtils::kSuccess);
    ASSERT_EQ(device.setRenderTarget(target.get()), ZUtils::kSuccess);
}

} // namespace ZDrawD3DTest
