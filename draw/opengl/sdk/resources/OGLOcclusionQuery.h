// Counts the samples that pass the depth test between begin and end, over an ARB
// occlusion query. The result waits for GL to finish counting.
#pragma once

#include <GL/gl.h>

#include "OGLResource.h"
#include "zutils/Implement.h"

namespace ZDraw {

class OGLOcclusionQueryIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLOcclusionQueryIdentity, ZUtils::Unknown, "{DA143280-DB1B-11D9-839E-00A0C9302C7B}");
};

class OGLOcclusionQuery : public ZUtils::Implement<OcclusionQuery, OGLOcclusionQueryIdentity>, public OGLResource {
public:
    explicit OGLOcclusionQuery(OGLDevice* device);
    ~OGLOcclusionQuery() override;
    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result begin() override;
    ZUtils::Result end() override;
    // 0 once the device has shut down.
    uint32_t getResult() override;

private:
    GLuint mName = 0;
};

} // namespace ZDraw
