// What a GLSL program's generic vertex attributes read from: a vertex array, or the
// streams of a multi-stream array, each finding the component that feeds a vertex
// usage and index.
#pragma once

#include <stdint.h>

#include <GL/gl.h>

namespace ZDraw {

class OGLAttributeSource {
public:
    // Points the generic attribute at `location` at the component that feeds (usage,
    // usage index), read as it is stored (not normalised), or (on false) turns it off
    // again; false when nothing feeds that usage.
    virtual bool pointAttribute(GLuint location, uint32_t usage, uint32_t usageIndex, bool on) = 0;

protected:
    ~OGLAttributeSource() = default;
};

} // namespace ZDraw
