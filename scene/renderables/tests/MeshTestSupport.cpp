/*
 * Draws a part for one frame and records what its shader is asked to do. drawOnce puts the part
 * under a Root, and rendering that root schedules the part with the given mesh context. When the
 * part uses a RecordingShader, its phases come from getPhases, and beginPhase and endPhase log
 * each call. The remaining helpers prepare unlit shaders and quads, and send or probe the device's
 * reset message.
 */
#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include "zdraw/DeviceMessages.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zmath/Color.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zrender/Shader.h"
#include "ztest/TestSupport.h"

namespace RenderablesTest {

// Appends to a collector the caller already has, or makes one and hands its reference over, so
// several shaders can gather into one list.
ZUtils::Result RecordingShader::getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                                          ZUtils::UInt32Collector** collector)
{
    if (!*collector) {
        ZRender::CPhaseCollector made;
        if (!made)
            return ZUtils::kFailure;
        *collector = made.detach();
    }
    return (*collector)->add(static_cast<uint32_t>(phases.size()), phases.data());
}

ZUtils::Result RecordingShader::beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*,
                                           uint32_t phase, ZDraw::Shader** out, ZUtils::Unknown** phaseState,
                                           bool& rebuilt)
{
    log.push_back("begin " + std::to_string(phase));
    if (onBegin)
        onBegin(device);
    rebuilt = false;
    // Only an empty slot gets a state. Two begins with the same slot leave statesMade at 1, so the
    // count shows whether the caller kept the state. This comes before the skip test, so skipped
    // phases get a state too.
    if (!*phaseState) {
        ++statesMade;
        *phaseState = static_cast<ZUtils::Unknown*>(ZUtils::make<RecordingContext>().detach());
    }
    for (uint32_t skip : skipped)
        if (skip == phase)
            return ZUtils::kFalse;
    // Made at the first phase that draws, then kept for later ones; a shader set beforehand, as
    // makeUnlitShader does, is used as it is.
    if (!drawShader) {
        void* made = nullptr;
        if (ZUtils::failed(device->createShader(ZDraw::StandardShader::kIID, &made)))
            return ZUtils::kFailure;
        // The void pointer must go back to StandardShader, the interface asked for, before it is
        // converted to its base. attach takes over the reference without adding one.
        drawShader.attach(static_cast<ZDraw::Shader*>(static_cast<ZDraw::StandardShader*>(made)));
    }
    *out = ZUtils::Ptr<ZDraw::Shader>(drawShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingShader::endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                                         ZUtils::Unknown* phaseState)
{
    log.push_back("end " + std::to_string(phase));
    // Stored without a reference: compare these pointers, but do not call through them once the
    // owner may have released the state.
    endStates.push_back(phaseState);
    return ZUtils::kSuccess;
}

ZUtils::Result sendDeviceReset(ZDraw::Renderer* device)
{
    ZMessage::CMessageManager messages;
    ZMessage::CMessage reset;
    if (!messages || !reset)
        return ZUtils::kFailure;
    reset->setType(7);
    reset->setInterfaceId(ZDraw::Renderer::kIID);
    return messages->send(device, nullptr, reset.get());
}

bool receivesDeviceResets(ZMessage::Receiver* receiver)
{
    ZMessage::CMessageManager messages;
    if (!messages || ZUtils::failed(messages->unsubscribeFiltered(
                         nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0, &ZDraw::Renderer::kIID)))
        return false;
    // Repeats the arguments of the unsubscribe above, so the receiver ends up subscribed as
    // before.
    messages->subscribe(nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0, &ZDraw::Renderer::kIID);
    return true;
}

ZUtils::Ptr<RecordingShader> makeUnlitShader(ZDraw::Renderer* device)
{
    auto shader = ZUtils::make<RecordingShader>();
    void* made = nullptr;
    if (ZUtils::failed(device->createShader(ZDraw::StandardShader::kIID, &made)))
        return shader;
    shader->drawShader.attach(static_cast<ZDraw::Shader*>(static_cast<ZDraw::StandardShader*>(made)));
    shader->drawShader->setState(ZDraw::StateLighting, 0, false);
    shader->drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
    shader->drawShader->setState(ZDraw::StateDepthTest, 0, false);
    return shader;
}

void drawOnce(ZDraw::Renderer* device, ZRender::Renderable* part, const ZDraw::Vec4f& clear,
              ZUtils::Unknown* meshContext)
{
    auto root = ZUtils::make<Root>();
    // Root keeps plain pointers, so `part` and `meshContext` must live until the render call
    // returns.
    root->part = part;
    root->meshContext = meshContext;
    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(context);
    context->setRenderer(device);
    // Set before the clear, which fills the target with this colour.
    device->setState(ZDraw::StateClearColor, 0, clear);
    device->clear(1 | 2);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // Root answers success whatever the part returned, so the part's own result has to be checked
    // separately.
    EXPECT_EQ(root->scheduled, ZUtils::kSuccess);
}

ZUtils::Ptr<ZScene::MeshDataImpl> makeMeshData()
{
    return ZUtils::make<ZScene::MeshDataImpl>(nullptr);
}

void addQuad(ZScene::IndexedMeshData* mesh, float x0, float y0, float x1, float y1, float z, uint32_t color)
{
    using ZScene::kSemanticPosition;
    mesh->addField(ZScene::kElementVec3f, kSemanticPosition, 0);
    if (color)
        mesh->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    // Taken before any corner is written, so quads append to one mesh: the second starts at 4 and
    // uses triangles 4, 5, 6 and 4, 6, 7.
    uint32_t first = mesh->getVertexCount();
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (uint32_t i = 0; i < 4; ++i) {
        mesh->setVertexField(first + i, kSemanticPosition, 0, ZMath::Vec3<float>(corners[i][0], corners[i][1], z));
        if (color)
            mesh->setVertexField(first + i, ZScene::kSemanticColor, 0, ZMath::Color4b(color));
    }
    // Counter-clockwise seen from +z while x0 < x1 and y0 < y1; swapping just one of these pairs
    // turns the quad to face away.
    mesh->addTriangle(first, first + 1, first + 2);
    mesh->addTriangle(first, first + 2, first + 3);
}

} // namespace RenderablesTest
