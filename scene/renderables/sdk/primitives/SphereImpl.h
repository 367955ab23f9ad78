// The sphere class ("ZScene::CSphere"): a unit sphere mesh from the sphere generator,
// scaled by the radius at the place of its parent transform, with white colours or a
// tangent frame when its shader asks for them; stored form version 1.
#pragma once

#include "PrimitiveBase.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZScene {

class SphereImpl final
    : public PrimitiveBase<
          Sphere, LightTracker<ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                      Sphere, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, Overlappable,
                      ZRender::Renderable, Intersectable, ZRender::RenderableContext, ZIO::Persistent>>>>> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit SphereImpl(ZUtils::Unknown* outer) : PrimitiveBase(outer) {}

    // Node
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSphere::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    enum class ExtraFields { none, colors, tangents };

    // What the shader's class asks of the vertices beyond position, normal and texture.
    ExtraFields extraFieldsOf(ZRender::Shader* shader);
    ZUtils::Result buildShape(IndexedMeshData* mesh) override;
    // The unit sphere is tested against the view whatever the flags ask.
    bool meshInView(ZDraw::Renderer* device) override;
};

// Sets every vertex's tangent and binormal from the texture coordinates of the
// triangles around it, each made perpendicular to the vertex normal. Triangles whose
// edges give no frame are left out; a vertex that no triangle reaches keeps (0, 0, 0).
void addTangentFrames(IndexedMeshData* mesh);

} // namespace ZScene
