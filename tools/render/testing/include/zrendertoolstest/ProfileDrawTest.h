// An OpenGL device test that draws through a render context with a shader profile
// compiled from profile text, and reads the frame back:
//
//     struct RingsDrawTest : ZRenderToolsTest::ProfileDrawTest {
//         void SetUp() override
//         {
//             OpenGLDeviceTest::SetUp();
//             ASSERT_NO_FATAL_FAILURE(drawWith(RINGS_SHADERS "/rings-glsl.profile", 1.0f, 100.0f));
//         }
//     };
//     OpenGLTest::Frame frame = drawSeen(renderable.get(), view, 10.0f);
#pragma once

#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

namespace ZRenderToolsTest {

class ProfileDrawTest : public OpenGLTest::OpenGLDeviceTest {
protected:
    // On the running device: compiles the profile text at `path` into `shaders` and sets
    // the context up to draw on the device with it between the clip planes.
    void drawWith(const char* path, float nearClip, float farClip);
    // The frame after clearing to opaque black (the depth to `clearDepth`) and drawing
    // `drawn` seen through `view`, zoomed `zoom` times over the window's aspect.
    OpenGLTest::Frame drawSeen(ZRender::Renderable* drawn, const ZMath::Matrix4f& view, float zoom,
                               float clearDepth = 1.0f);

    ZUtils::Ptr<ZStore::Database> shaders{ZStore::CMemoryDatabase::kCLSID};
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
};

} // namespace ZRenderToolsTest
