// The factories of the drawable scene classes, installed with the scene library
// (library "zscene", priority 0).
#include "zscenerenderables/RenderableClasses.h"

#include "zscenerenderables/SkyBox.h"

#include "BlendMeshImpl.h"
#include "CameraImpl.h"
#include "CameraLayerImpl.h"
#include "CylinderImpl.h"
#include "EnvMapRendererImpl.h"
#include "FontImpl.h"
#include "GeometryToolsImpl.h"
#include "GroupLayerImpl.h"
#include "IntersectionMeshImpl.h"
#include "LayerImpl.h"
#include "MeshDataImpl.h"
#include "MeshImpl.h"
#include "ParticleInterpolatorsImpl.h"
#include "ParticleSourceImpl.h"
#include "ShaderOverrideMeshDataImpl.h"
#include "SkeletonImpl.h"
#include "SkinHolderImpl.h"
#include "SkinImpl.h"
#include "SkyBoxImpl.h"
#include "SphereImpl.h"
#include "StatsLayerImpl.h"
#include "TextLayerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkeletonImpl>> sSkeleton(CSkeleton::kCLSID,
                                                                                           "ZScene::CSkeleton",
                                                                                           "Skeleton", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkinImpl>> sSkin(CSkin::kCLSID, "ZScene::CSkin",
                                                                                   "Skinned mesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkinHolderImpl>> sSkinHolder(CSkinHolder::kCLSID,
                                                                                               "ZScene::CSkinHolder",
                                                                                               "SkinHolder", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MeshDataImpl>> sMeshData(CMeshData::kCLSID,
                                                                                           "ZScene::CMeshData",
                                                                                           "Mesh Data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<IntersectionMeshImpl>> sIntersectionMesh(
    CIntersectionMeshData::kCLSID, "ZScene::CIntersectionMeshData", "Intersection testing mesh Data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CameraImpl>> sCamera(CCamera::kCLSID,
                                                                                       "ZScene::CCamera", "Camera",
                                                                                       kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<BlendMeshImpl>> sBlendMesh(CBlendMesh::kCLSID,
                                                                                             "ZScene::CBlendMesh",
                                                                                             "BlendMesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MeshImpl>> sMesh(CMesh::kCLSID, "ZScene::CMesh",
                                                                                   "Mesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ShaderOverrideMeshDataImpl>> sShaderOverride(
    CShaderOverrideMeshData::kCLSID, "ZScene::CShaderOverrideMeshData", "Shader override mesh data", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SkyBoxImpl>> sSkyBox(CSkyBox::kCLSID,
                                                                                       "ZScene::CSkyBox", "SkyBox",
                                                                                       kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CylinderImpl>> sCylinder(CCylinder::kCLSID,
                                                                                           "ZScene::CCylinder",
                                                                                           "Cylinder Mesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SphereImpl>> sSphere(CSphere::kCLSID,
                                                                                       "ZScene::CSphere",
                                                                                       "Spherical mesh", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<FontImpl>> sFont(CFont::kCLSID, "ZScene::CFont",
                                                                                   "Font", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LayerImpl>> sImageLayer(CImageLayer::kCLSID,
                                                                                          "ZScene::CImageLayer",
                                                                                          "ImageLayer", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TextLayerImpl>> sTextLayer(CTextLayer::kCLSID,
                                                                                             "ZScene::CTextLayer",
                                                                                             "TextLayer", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GroupLayerImpl>> sGroupLayer(CGroupLayer::kCLSID,
                                                                                               "ZScene::CGroupLayer",
                                                                                               "GroupLayer", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CameraLayerImpl>> sCameraLayer(
    CCameraLayer::kCLSID, "ZScene::CCameraLayer", "Layer display content from Camera", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<StatsLayerImpl>> sStatsLayer(CStatsLayer::kCLSID,
                                                                                               "ZScene::CStatsLayer",
                                                                                               "StatsLayer", kLibrary);
// The geometry tools the primitives build with.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ZDraw::DiscTexCoordMapperImpl>> sDiscMapper(
    ZDraw::CDiscTexCoordMapper::kCLSID, "ZDraw::CDiscTexCoordMapper", "Disc texture coordinate mapper", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ZDraw::CylinderTexCoordMapperImpl>>
    sCylinderMapper(ZDraw::CCylinderTexCoordMapper::kCLSID, "ZDraw::CCylinderTexCoordMapper",
                    "Cylinder texture coordinate mapper", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ZDraw::CylinderRowTexCoordMapperImpl>>
    sCylinderRowMapper(ZDraw::CCylinderRowTexCoordMapper::kCLSID, "ZDraw::CCylinderRowTexCoordMapper",
                       "Cylinder row texture coordinate mapper", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ZDraw::SphereMeshGeneratorImpl>> sSphereGenerator(
    ZDraw::CSphereMeshGenerator::kCLSID, "ZDraw::CSphereMeshGenerator", "Sphere mesh generator", kLibrary);
// Particles and environment maps.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ParticleSourceImpl>> sParticleSource(
    CParticleSource::kCLSID, "ZScene::CParticleSource", "ParticleSource", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<UIntSawtoothInterpolator>> sUIntSawtooth(
    CUIntSawtoothInterpolator::kCLSID, "ZScene::CUIntSawtoothInterpolator", "unsigned int 'sawtooth' interpolater",
    kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Vec4fSawtoothInterpolator>> sVec4fSawtooth(
    CVec4fSawtoothInterpolator::kCLSID, "ZScene::CVec4fSawtoothInterpolator", "unsigned int 'sawtooth' interpolater",
    kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Vec4fRandomInterpolator>> sVec4fRandom(
    CVec4fRandomInterpolator::kCLSID, "ZScene::CVec4fRandomInterpolator", "unsigned int 'random' interpolater",
    kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<EnvMapRendererImpl>> sEnvMapRenderer(
    CEnvMapRenderer::kCLSID, "ZScene::CEnvMapRenderer", "Environment map rendering Node", kLibrary);

} // namespace

void linkRenderableClasses() {}

} // namespace ZScene
