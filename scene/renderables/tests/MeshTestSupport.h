// Fixtures of the mesh and layer tests: a shader that records its phases and hands out
// the device's standard shader, a mesh context that records apply and restore, a root
// that schedules one renderable with that context, one that schedules several, mesh
// data made of quads, and one frame of a part drawn on a device.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MeshDataImpl.h"
#include "zdraw/Renderer.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/Implement.h"

namespace RenderablesTest {

class RecordingShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override;
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                            ZUtils::Unknown* phaseState) override;
    uint32_t getSortKey() override { return sortKey; }

    std::vector<uint32_t> phases{0x40000};
    uint32_t sortKey = 0x12345;
    // Phases that beginPhase answers with 1 (nothing to draw).
    std::vector<uint32_t> skipped;
    // "begin <phase>" / "end <phase>", in order.
    std::vector<std::string> log;
    // The phase states handed in to endPhase.
    std::vector<ZUtils::Unknown*> endStates;
    // Draw shaders made for the device (drawn into by the tests).
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    int statesMade = 0;
    // Called at each beginPhase with the device as the part's context left it.
    std::function<void(ZDraw::Renderer*)> onBegin;
};

class RecordingContext final : public ZUtils::Implement<ZRender::RenderableContext> {
public:
    ZUtils::Result applyContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        log.push_back("apply");
        return ZUtils::kSuccess;
    }
    ZUtils::Result restoreContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        log.push_back("restore");
        return ZUtils::kSuccess;
    }
    std::vector<std::string> log;
};

// Schedules `part` with `meshContext` when the render context renders it.
class Root final : public ZScene::ScheduleOnlyRenderable<ZUtils::Implement<ZRender::Renderable>> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        scheduled = part->scheduleRender(context, device, profile, meshContext, flags);
        return ZUtils::kSuccess;
    }
    ZRender::Renderable* part = nullptr;
    ZUtils::Unknown* meshContext = nullptr;
    ZUtils::Result scheduled = ZUtils::kSuccess;
};

// A recording shader drawing with the device's standard shader, unlit, both windings,
// no depth test: vertex colours (and textures) as they are. Without a standard shader
// on the device its draw shader stays null.
ZUtils::Ptr<RecordingShader> makeUnlitShader(ZDraw::Renderer* device);

// Sends the draw device's reset message (7 of ZDraw::Renderer) from `device`, as the
// device does after it released its device objects; the message manager's answer.
ZUtils::Result sendDeviceReset(ZDraw::Renderer* device);
// Whether `receiver` holds the subscription to that message that the scene's device
// object holders make (other holders, such as the texture manager, may hold their own).
// The message manager is asked to end it; one that was there is made again at once.
bool receivesDeviceResets(ZMessage::Receiver* receiver);

// A stand-alone mesh data.
ZUtils::Ptr<ZScene::MeshDataImpl> makeMeshData();
// Adds the axis-aligned quad (two triangles, facing +z) from (x0, y0) to (x1, y1) at
// depth z, with a colour field when `color` is not 0.
void addQuad(ZScene::IndexedMeshData* mesh, float x0, float y0, float x1, float y1, float z, uint32_t color = 0);

// One frame of `part` on the device: a render context over it, the target's colour
// (to `clear`) and depth cleared, and a root that schedules the part with `meshContext`.
// Expects the render and the part's scheduling to succeed.
void drawOnce(ZDraw::Renderer* device, ZRender::Renderable* part, const ZDraw::Vec4f& clear,
              ZUtils::Unknown* meshContext = nullptr);

} // namespace RenderablesTest
