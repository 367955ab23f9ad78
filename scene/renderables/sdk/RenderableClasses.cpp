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
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

// These objects are constructed during static initialization, in the order they are defined here,
// from a class ID, a class name and a readable label. Nothing in this file uses them by name
// afterwards, so whatever makes a class available has to happen in the constructor. An object
// created while this is still going on could find the later classes not yet there.
const AggregatableClass<SkeletonImpl> sSkeleton(CSkeleton::kCLSID, "ZScene::CSkeleton", "Skeleton");
const AggregatableClass<SkinImpl> sSkin(CSkin::kCLSID, "ZScene::CSkin", "Skinned mesh");
// AggregatableClass suits implementations that can be built as part of an outer object, as the
// mesh nodes are, whose constructor takes the outer Unknown.
const AggregatableClass<SkinHolderImpl> sSkinHolder(CSkinHolder::kCLSID, "ZScene::CSkinHolder", "SkinHolder");
const AggregatableClass<MeshDataImpl> sMeshData(CMeshData::kCLSID, "ZScene::CMeshData", "Mesh Data");
// The class name is a string of its own and does not follow the C++ type: renaming
// IntersectionMeshImpl would leave it unchanged, while a renamed CIntersectionMeshData would need
// the string edited by hand.
const AggregatableClass<IntersectionMeshImpl> sIntersectionMesh(CIntersectionMeshData::kCLSID,
                                                                "ZScene::CIntersectionMeshData",
                                                                "Intersection testing mesh Data");
const AggregatableClass<CameraImpl> sCamera(CCamera::kCLSID, "ZScene::CCamera", "Camera");
const AggregatableClass<BlendMeshImpl> sBlendMesh(CBlendMesh::kCLSID, "ZScene::CBlendMesh", "BlendMesh");
const AggregatableClass<MeshImpl> sMesh(CMesh::kCLSID, "ZScene::CMesh", "Mesh");
const AggregatableClass<ShaderOverrideMeshDataImpl> sShaderOverride(CShaderOverrideMeshData::kCLSID,
                                                                    "ZScene::CShaderOverrideMeshData",
                                                                    "Shader override mesh data");
const AggregatableClass<SkyBoxImpl> sSkyBox(CSkyBox::kCLSID, "ZScene::CSkyBox", "SkyBox");
const AggregatableClass<CylinderImpl> sCylinder(CCylinder::kCLSID, "ZScene::CCylinder", "Cylinder Mesh");
const AggregatableClass<SphereImpl> sSphere(CSphere::kCLSID, "ZScene::CSphere", "Spherical mesh");
const AggregatableClass<FontImpl> sFont(CFont::kCLSID, "ZScene::CFont", "Font");
// The implementation is the plain LayerImpl although the class is registered as CImageLayer. The
// ID and the name decide what a caller asks for, and the template argument decides what it gets.
const AggregatableClass<LayerImpl> sImageLayer(CImageLayer::kCLSID, "ZScene::CImageLayer", "ImageLayer");
const AggregatableClass<TextLayerImpl> sTextLayer(CTextLayer::kCLSID, "ZScene::CTextLayer", "TextLayer");
const AggregatableClass<GroupLayerImpl> sGroupLayer(CGroupLayer::kCLSID, "ZScene::CGroupLayer", "GroupLayer");
const AggregatableClass<CameraLayerImpl> sCameraLayer(CCameraLayer::kCLSID, "ZScene::CCameraLayer",
                                                      "Layer display content from Camera");
const AggregatableClass<StatsLayerImpl> sStatsLayer(CStatsLayer::kCLSID, "ZScene::CStatsLayer", "StatsLayer");
// The geometry tools the primitives build with.
const NonAggregatableClass<ZDraw::DiscTexCoordMapperImpl> sDiscMapper(ZDraw::CDiscTexCoordMapper::kCLSID,
                                                                      "ZDraw::CDiscTexCoordMapper",
                                                                      "Disc texture coordinate mapper");
// Registered as non-aggregatable, unlike the nodes: these tools are objects on their own and
// cannot be made the inner part of another object.
const NonAggregatableClass<ZDraw::CylinderTexCoordMapperImpl> sCylinderMapper(ZDraw::CCylinderTexCoordMapper::kCLSID,
                                                                              "ZDraw::CCylinderTexCoordMapper",
                                                                              "Cylinder texture coordinate mapper");
// A mapper separate from the cylinder one above, with its own ID, so a caller picks between the
// two by class and not by a parameter.
const NonAggregatableClass<ZDraw::CylinderRowTexCoordMapperImpl> sCylinderRowMapper(
    ZDraw::CCylinderRowTexCoordMapper::kCLSID, "ZDraw::CCylinderRowTexCoordMapper",
    "Cylinder row texture coordinate mapper");
const NonAggregatableClass<ZDraw::SphereMeshGeneratorImpl> sSphereGenerator(ZDraw::CSphereMeshGenerator::kCLSID,
                                                                            "ZDraw::CSphereMeshGenerator",
                                                                            "Sphere mesh generator");
// Particles and environment maps.
const AggregatableClass<ParticleSourceImpl> sParticleSource(CParticleSource::kCLSID, "ZScene::CParticleSource",
                                                            "ParticleSource");
// One entry is needed for each concrete interpolator type, since an entry binds one ID to one
// implementation; a further value type or curve needs its own class, ID and entry.
const AggregatableClass<UIntSawtoothInterpolator> sUIntSawtooth(CUIntSawtoothInterpolator::kCLSID,
                                                                "ZScene::CUIntSawtoothInterpolator",
                                                                "unsigned int 'sawtooth' interpolater");
const AggregatableClass<Vec4fSawtoothInterpolator> sVec4fSawtooth(CVec4fSawtoothInterpolator::kCLSID,
                                                                  "ZScene::CVec4fSawtoothInterpolator",
                                                                  "unsigned int 'sawtooth' interpolater");
const AggregatableClass<Vec4fRandomInterpolator> sVec4fRandom(CVec4fRandomInterpolator::kCLSID,
                                                              "ZScene::CVec4fRandomInterpolator",
                                                              "unsigned int 'random' interpolater");
const AggregatableClass<EnvMapRendererImpl> sEnvMapRenderer(CEnvMapRenderer::kCLSID, "ZScene::CEnvMapRenderer",
                                                            "Environment map rendering Node");

} // namespace

// The empty body is enough, because the reference to this function is what counts. When the
// library is linked statically, a linker takes in an object file only if something refers to it; a
// call from elsewhere brings this one in together with the static objects above. Without such a
// reference their constructors might never run and the classes would be missing at run time with
// no link error.
void linkRenderableClasses() {}

} // namespace ZScene
