// The factories of the drawable scene classes, installed with the scene library
// (library "zscene", priority 0).
#include "zscene/RenderableClasses.h"

#include "zscene/SkyBox.h"

#include "CameraImpl.h"
#include "IntersectionMeshImpl.h"
#include "MeshDataImpl.h"
#include "MeshImpl.h"
#include "ShaderOverrideMeshDataImpl.h"
#include "SkyBoxImpl.h"
#include "SkeletonImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkeletonImpl>> sSkeleton(
    CSkeleton::kCLSID, "ZScene::CSkeleton", "Skeleton", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MeshDataImpl>> sMeshData(
    CMeshData::kCLSID, "ZScene::CMeshData", "Mesh Data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<IntersectionMeshImpl>> sIntersectionMesh(
    CIntersectionMeshData::kCLSID, "ZScene::CIntersectionMeshData", "Intersection testing mesh Data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CameraImpl>> sCamera(CCamera::kCLSID,
                                                                                     "ZScene::CCamera", "Camera",
                                                                                     kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MeshImpl>> sMesh(CMesh::kCLSID, "ZScene::CMesh",
                                                                                 "Mesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShaderOverrideMeshDataImpl>> sShaderOverride(
    CShaderOverrideMeshData::kCLSID, "ZScene::CShaderOverrideMeshData", "Shader override mesh data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkyBoxImpl>> sSkyBox(CSkyBox::kCLSID,
                                                                                     "ZScene::CSkyBox", "SkyBox",
                                                                                     kLibrary);

} // namespace

void linkRenderableClasses() {}

} // namespace ZScene
