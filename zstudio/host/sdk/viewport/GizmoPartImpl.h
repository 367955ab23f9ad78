// The host's gizmo parts and what they draw (zsdescriptions/HostGizmos.h). A gizmo part
// is a scene node: an engine transform aggregated inside gives it its one input (the
// world matrix of the object it follows) and its place in a container, so that the
// container lists it with its renderables. It draws the line sets of the line-set
// holder it is given, in the foreground phase over the scene (no depth test), each
// segment one pixel wide in its own colour when it was given one (ColouredLines), else
// in the colour its set's option chooses: option 1 (the gizmo of a selected object)
// kHighlightColour, any other kGizmoColour. A mesh it is given is drawn through its
// drawn mesh data, placed where the part is; the second part class keeps its mesh for
// picking only. What it draws may be a scene node over the line
// sets (a visualiser's node that recolours its lines as the scene changes): the part
// updates it before each frame it draws.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Geometry.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderInstances.h"
#include "zscene/Node.h"
#include "zscenerenderables/RenderableContext.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostGizmos.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScene {
class Mesh;
}

namespace ZStudioHost {

class LineSetImpl final : public ZUtils::Implement<ZStudio::LineSet, ZStudio::ColouredLines> {
public:
    struct Segment {
        ZMath::Vec3<float> from;
        ZMath::Vec3<float> to;
        // Packed as ZMath::Color4b packs it; used only when `coloured`.
        uint32_t colour = 0;
        bool coloured = false;
    };

    // The points are kept placed by the matrix.
    ZUtils::Result addSegment(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                              const ZMath::Matrix4f& placing) override;
    uint32_t getSegmentCount() override { return static_cast<uint32_t>(mSegments.size()); }
    ZUtils::Result setOption(int32_t option) override;
    // Kept; the lines are drawn one pixel wide whatever it says.
    ZUtils::Result setSetting(float value) override { return ZUtils::setMember(mSetting, value); }
    // Kept as given (placed by the identity).
    ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                           const ZMath::Vec4f& colour) override;
    ZUtils::Result setLineColour(uint32_t index, const ZMath::Vec4f& colour) override;

    const std::vector<Segment>& segments() const { return mSegments; }
    int32_t option() const { return mOption; }
    float setting() const { return mSetting; }
    // Counts every change, so that a part draws again what changed.
    uint32_t revision() const { return mRevision; }

private:
    std::vector<Segment> mSegments;
    int32_t mOption = 0;
    float mSetting = 0.0f;
    uint32_t mRevision = 0;
};

// The holder is a scene node of its own, so that a visualiser's node over it (the ray
// tester's) hands it every node operation: its box is its lines' box, it keeps its
// container and container entry, a deactivated holder is not drawn until it is
// activated again, and invalidate makes its part build its lines again. It has no
// inputs, and its lines need no update.
class LineSetHolderImpl final : public ZUtils::Implement<ZStudio::LineSetHolder, ZScene::Node> {
public:
    ZUtils::Result clear() override;
    ZUtils::Result addLineSet(ZStudio::LineSet* lines) override;
    uint32_t getLineSetCount() override { return static_cast<uint32_t>(mLineSets.size()); }
    ZUtils::Result getLineSet(uint32_t index, ZStudio::LineSet** out) override;

    void setContainerEntry(ZScene::ContainerEntry* entry) override { mContainerEntry = entry; }
    ZScene::ContainerEntry* getContainerEntry() override { return mContainerEntry; }
    ZUtils::Result setContainer(ZScene::Container* container) override;
    ZUtils::Result getContainer(ZScene::Container** out) override;
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t, uint32_t, ZScene::Node** sourceNode, uint32_t*, uint32_t*) override;
    ZUtils::Result setInput(uint32_t, uint32_t, ZScene::Node*, uint32_t, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    // The box of every line in the holder's space (the identity matrix); kFalse for
    // a holder without lines.
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override { mActive = true; }
    void deactivate() override { mActive = false; }
    void invalidate() override { ++mRevision; }
    void requestUpdate() override;

    const std::vector<ZUtils::Ptr<ZStudio::LineSet>>& lineSets() const { return mLineSets; }
    // Counts the holder's changes and its sets' together.
    uint32_t revision() const;
    // False between deactivate and activate (a new holder is active).
    bool isActive() const { return mActive; }

private:
    std::vector<ZUtils::Ptr<ZStudio::LineSet>> mLineSets;
    uint32_t mRevision = 0;
    bool mActive = true;
    ZScene::ContainerEntry* mContainerEntry = nullptr;
    // Not held: the container holds its nodes.
    ZScene::Container* mContainer = nullptr;
};

class GizmoPartImpl : public ZUtils::Implement<ZStudio::GizmoPart, ZStudio::GizmoEntry, ZRender::Renderable,
                                               ZRender::RenderableContext> {
public:
    // Packed as ZMath::Color4b packs them: alpha, red, green, blue from the top byte.
    static constexpr uint32_t kGizmoColour = 0xFFE0E0E8u;
    static constexpr uint32_t kHighlightColour = 0xFFFFD020u;

    GizmoPartImpl();
    // The aggregated transform answers the node's interfaces.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;

    ZUtils::Result setNode(ZUtils::Unknown* node) override;
    ZUtils::Result getNode(ZUtils::Unknown** out) override;
    ZUtils::Result clearEntry() override;
    ZUtils::Result setEntry(ZStudio::Entry* entry) override;

    // Queues the part in the foreground phase while it has lines to draw (1: none).
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // The mesh data of a mesh the part draws are placed where the part is.
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZUtils::Unknown* part) override;
    ZUtils::Result restoreContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // The entry the part stands for (null: none).
    ZStudio::Entry* entry() const { return mEntry.get(); }

protected:
    // Whether a mesh it is given is drawn (the first part class) or only kept for
    // picking (the second).
    virtual bool drawsMeshes() const { return true; }

private:
    ZMath::Matrix4f worldMatrix();
    // Queues the mesh's drawn mesh data; kFalse when none is queued.
    ZUtils::Result scheduleMesh(ZScene::Mesh* mesh, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZRender::ShaderProfile* profile, uint32_t flags);
    LineSetHolderImpl* lineSets() const;
    // The lines model for the holder's sets as they stand on the device; false when
    // there is nothing to draw.
    bool buildLines(ZDraw::Renderer* device);
    bool ensureShader();

    ZUtils::Ptr<ZUtils::Unknown> mTransform;
    ZUtils::Ptr<ZUtils::Unknown> mDrawn;
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    ZUtils::Ptr<ZRender::UIShader> mShader;
    ZUtils::Ptr<ZUtils::Unknown> mShaderState;
    ZUtils::Ptr<ZDraw::VertexArray> mVertices;
    ZUtils::Ptr<ZDraw::Model> mModel;
    ZDraw::Renderer* mModelDevice = nullptr;
    uint32_t mModelRevision = 0;
};

// The second part class: the same part, holding a mesh for picking.
class MeshGizmoPartImpl final : public GizmoPartImpl {
protected:
    bool drawsMeshes() const override { return false; }
};

} // namespace ZStudioHost
