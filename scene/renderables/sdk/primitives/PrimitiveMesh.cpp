// The mesh data the primitives start their geometry in.
#include "PrimitiveBase.h"

#include "zrender/ShaderInstances.h"
#include "zscenerenderables/VertexData.h"

namespace ZScene {

namespace {

// Gives null if either object cannot be made or the class is refused, so a shader without a class
// is not handed out.
ZUtils::Ptr<ZRender::Shader> makeDefaultShader()
{
    ZRender::CSimpleShader shader;
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    if (!shader || !fixedFunction || ZUtils::failed(shader->setShaderClass(fixedFunction.get())))
        return nullptr;
    return ZUtils::Ptr<ZRender::Shader>(shader.get());
}

} // namespace

ZUtils::Ptr<IndexedMeshData> beginPrimitiveMesh(ZRender::Shader* shader)
{
    ZUtils::Ptr<IndexedMeshData> mesh(CMeshData::kCLSID);
    // The default shader goes to the mesh alone; the primitive's own shader stays null, and
    // getShader still reports none.
    ZUtils::Ptr<ZRender::Shader> drawn(shader);
    if (!drawn)
        drawn = makeDefaultShader();
    if (!mesh || !drawn)
        return nullptr;
    // Opens the edit that ensureMesh closes with applyVertexChanges after buildShape. The sphere
    // adds its further fields within this same edit.
    mesh->markVerticesChanged();
    if (ZUtils::failed(mesh->addField(kElementVec3f, kSemanticPosition, 0)) ||
        ZUtils::failed(mesh->addField(kElementVec3f, kSemanticNormal, 0)) ||
        ZUtils::failed(mesh->addField(kElementVec2f, kSemanticTexture, 0)) ||
        ZUtils::failed(mesh->setIntersectable(true)) || ZUtils::failed(mesh->setShader(drawn.get())))
        return nullptr;
    return mesh;
}

void tellContainer(Node* node, Container* container)
{
    // Setters also run on a node that is in no container; there is then nobody to tell.
    if (container)
        container->onChildChanged(node, 0, node->getContainerEntry());
}

} // namespace ZScene
