// The texture manager: the one object of the process that decides how much of each
// mip-map and cube texture lives on the draw device. Every texture object holds it.
//
//     ZRender::CRenderManager manager;
//     manager->setRenderer(device);              // the Screen does this at begin
//
// A mip-map texture registers with it once its first load has completed; once the
// texture has been drawn it competes with the others: on the engine's ticks the
// manager moves the most deserving texture one level finer, and when the device runs
// out of memory it moves the least deserving ones coarser. Memory is counted in
// bytes. The manager also keeps every render texture, so that render textures are
// made again after the draw device has given up its objects (message type 7).
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class MipMapTexture;
class Texture;

// A texture's place in the manager, made and freed only by the manager.
struct TextureEntry;

// A level change is still under way: try again later.
inline constexpr ZUtils::Result kLevelChangePending = ZUtils::resultCode(0x80040E01);

class RenderManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderManager, ZUtils::Unknown, "{16B60C13-A518-11DD-8658-001BFC65C205}");

    // The draw device is not held with a reference.
    virtual ZUtils::Result setRenderer(ZDraw::Renderer* device) = 0;
    virtual ZUtils::Result getRenderer(ZDraw::Renderer** out) = 0;
    // A loaded mip-map texture; the entry is its handle for the calls below.
    virtual ZUtils::Result addTexture(MipMapTexture* texture, TextureEntry** entry) = 0;
    virtual ZUtils::Result addDynamicTexture(Texture* texture, uint32_t* handle) = 0;
    virtual ZUtils::Result removeTexture(MipMapTexture* texture, TextureEntry* entry) = 0;
    virtual ZUtils::Result removeDynamicTexture(Texture* texture) = 0;
    // Reads the texture's settings and loaded level again.
    virtual ZUtils::Result updateTexture(MipMapTexture* texture, TextureEntry* entry) = 0;
    // An active texture (one that has been drawn) competes for memory.
    virtual ZUtils::Result setTextureActive(MipMapTexture* texture, TextureEntry* entry, bool active) = 0;
    // Moves the least deserving textures coarser until `bytes` are freed.
    virtual ZUtils::Result freeMemory(int64_t bytes) = 0;
};

class CRenderManager : public ZUtils::Ptr<RenderManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{16B60C14-A518-11DD-8658-001BFC65C205}");
    CRenderManager() : Ptr(kCLSID) {}
};

} // namespace ZRender
