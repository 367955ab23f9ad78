// Fixtures of the environment-map tests: a plain container that schedules its children,
// and a node that records the view it is scheduled in.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenehelp/SimpleContainer.h"
#include "zutils/Implement.h"

namespace RenderablesTest {

class Group final
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {};

// What the device and the render context showed when the probe was scheduled.
struct ViewRecord {
    ZMath::Matrix4f view;
    ZMath::Matrix4f projection;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    int32_t userValue = 0;
    int32_t width = 0, height = 0;
    uint32_t frontFace = 0;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
};

// Records every scheduling; queues nothing.
class Probe final
    : public ZScene::ChildNodeBaseExt<
          ZScene::ScheduleOnlyRenderable<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable>>> {
public:
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        ViewRecord record;
        device->getState(ZDraw::StateViewMatrix, 0, record.view);
        device->getState(ZDraw::StateProjectionMatrix, 0, record.projection);
        record.nearClip = context->getNearClip();
        record.farClip = context->getFarClip();
        record.userValue = context->getUserValue();
        context->getExtent(record.width, record.height);
        record.frontFace = device->getFrontFace();
        device->getRenderTarget(record.target.put());
        records.push_back(record);
        return ZUtils::kFalse;
    }

    std::vector<ViewRecord> records;
};

} // namespace RenderablesTest
