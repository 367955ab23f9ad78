// The classes of the scene build tools, installed when the library is loaded and
// removed when it is unloaded (library "zscenetools").
#include "FontCommand.h"
#include "FontCreatorImpl.h"
#include "ImagePackerImpl.h"
#include "MeshCacheCommands.h"
#include "MeshCreatorImpl.h"
#include "MeshPackerImpl.h"
#include "PackCommand.h"
#include "PackMeshCommand.h"
#include "TextureCreatorCommand.h"
#include "TextureCreatorImpl.h"
#include "TexturePackerImpl.h"
#include "optimizer/ContainerModules.h"
#include "optimizer/MeshTransformAbsorber.h"
#include "optimizer/SceneGraphBuilderImpl.h"
#include "optimizer/SceneGraphConnection.h"
#include "optimizer/SceneGraphNodeImpl.h"
#include "optimizer/SceneNodeReferenceImpl.h"
#include "optimizer/SceneOptimizerImpl.h"
#include "optimizer/SkinToSkinHolder.h"
#include "optimizer/TransformModules.h"
#include "zscenetools/FontCreator.h"
#include "zscenetools/MeshCreator.h"
#include "zscenetools/MeshPacker.h"
#include "zscenetools/SceneOptimizer.h"
#include "zscenetools/TextureCreator.h"
#include "zscenetools/TexturePacker.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

// Passed to each registration below, so that all the classes are entered under one library name.
constexpr const char* kLibrary = "zscenetools";

// The two aliases differ only in the factory they wrap. This one suits classes of which callers
// want an object of their own, such as the creators, packers, commands and graph nodes.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// For classes served by a singleton factory: callers share one object, so a class registered this
// way should not keep data that belongs to a single caller.
template <class T>
using Single = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// The arguments are the class id, the qualified class name, a readable title and the library. Id
// and name are those of the public class CFontCreator, while the template argument is the
// implementation, so users of the class need no header of FontCreatorImpl.
const Plain<FontCreatorImpl> sFontCreator(CFontCreator::kCLSID, "ZScene::CFontCreator", "FontCreator", kLibrary);
// Commands have no public C class here; their ids come from separate constants, and the registered
// name is that of the implementing class itself.
const Plain<FontCommand> sFontCommand(kFontCommandClass, "ZScene::FontCommand", "FontCommand", kLibrary);
// TextureCreatorCommand::run() uses this class through CTextureCreator and knows nothing of
// TextureCreatorImpl.
const Plain<TextureCreatorImpl> sTextureCreator(CTextureCreator::kCLSID, "ZScene::CTextureCreator", "TextureCreator",
                                                kLibrary);
const Plain<TextureCreatorCommand> sTextureCommand(kTextureCreatorCommandClass, "ZScene::TextureCreatorCommand",
                                                   "TextureCreatorCommand", kLibrary);
// The class behind the CTexturePacker that PackCommand::run() makes for each run.
const Plain<TexturePackerImpl> sTexturePacker(CTexturePacker::kCLSID, "ZScene::CTexturePacker", "Texture Packer",
                                              kLibrary);
const Plain<PackCommand> sPackCommand(kPackCommandClass, "ZScene::PackCommand", "PackCommand", kLibrary);
const Plain<MeshCreatorImpl> sMeshCreator(CMeshCreator::kCLSID, "ZScene::CMeshCreator", "MeshCreator", kLibrary);
const Plain<MeshTestCommand> sMeshTestCommand(kMeshTestCommandClass, "ZScene::MeshTestCommand", "MeshTestCommand",
                                              kLibrary);
const Plain<MeshOptimizeCommand> sMeshOptimizeCommand(kMeshOptimizeCommandClass, "ZScene::MeshOptimizeCommand",
                                                      "MeshOptimizeCommand", kLibrary);
// The class behind the CMeshPacker member of PackMeshCommand. The objects in this list are
// constructed from top to bottom, as statics of one source file are, and destroyed in the opposite
// order.
const Plain<MeshPackerImpl> sMeshPacker(CMeshPacker::kCLSID, "ZScene::CMeshPacker", "Mesh Packer", kLibrary);
const Plain<PackMeshCommand> sPackMeshCommand(kPackMeshCommandClass, "ZScene::PackMeshCommand", "PackMeshCommand",
                                              kLibrary);
const Plain<ImagePackerImpl> sImagePacker(CImagePacker::kCLSID, "ZScene::CImagePacker", "Image Packer", kLibrary);

// From here on come the classes of the scene optimizer: first the optimizer and the parts of its
// scene graph, with a plain factory, then its modules.
const Plain<SceneOptimizerImpl> sSceneOptimizer(CSceneOptimizer::kCLSID, "ZScene::CSceneOptimizer", "Scene Optimizer",
                                                kLibrary);
const Plain<SceneGraphBuilderImpl> sSceneGraphBuilder(CSceneGraphBuilder::kCLSID, "ZScene::CSceneGraphBuilder",
                                                      "Scene Graph Builder", kLibrary);
const Plain<SceneGraphNodeImpl> sSceneGraphNode(CSceneGraphNode::kCLSID, "ZScene::CSceneGraphNode", "Scene Graph Node",
                                                kLibrary);
// The implementing class is called SceneGraphConnection, without "Node"; the id and the name
// string follow the public class CSceneGraphNodeConnection, so renaming the implementation does
// not touch them.
const Plain<SceneGraphConnection> sSceneGraphNodeConnection(CSceneGraphNodeConnection::kCLSID,
                                                            "ZScene::CSceneGraphNodeConnection",
                                                            "Scene Graph Node Connection", kLibrary);
const Plain<SceneNodeReferenceImpl> sSceneNodeReference(CSceneNodeReference::kCLSID, "ZScene::CSceneNodeReference",
                                                        "Scene Node Reference", kLibrary);
// The modules start here and use the singleton factory. Their name strings carry a C prefix that
// the implementing classes lack, so the string cannot be derived from the template argument.
const Single<TransformCondenser> sTransformCondenser(kTransformCondenserClass, "ZScene::CTransformCondenser",
                                                     "Transform Condenser Scene Optimisation Module", kLibrary);
const Single<MeshTransformAbsorber> sMeshTransformAbsorber(kMeshTransformAbsorberClass,
                                                           "ZScene::CMeshTransformAbsorber",
                                                           "Mesh Transform Absorber Scene Optimisation Module",
                                                           kLibrary);
const Single<LODChildZoneCollapser> sLODChildZoneCollapser(kLODChildZoneCollapserClass,
                                                           "ZScene::CLODChildZoneCollapser",
                                                           "LOD Child Zone Collapser Optimisation Module", kLibrary);
// The title is free text and need not match the class: this one says "Skin Holder" for
// SkinToSkinHolder.
const Single<SkinToSkinHolder> sSkinToSkinHolder(kSkinToSkinHolderClass, "ZScene::CSkinToSkinHolder",
                                                 "Skin Holder Scene Optimisation Module", kLibrary);
const Single<TransformRemover> sTransformRemover(kTransformRemoverClass, "ZScene::CTransformRemover",
                                                 "Transform Remover Scene Optimisation Module", kLibrary);
// Being the last static defined here, this registration is the first of the list to be destroyed.
const Single<ContainerCondenser> sContainerCondenser(kContainerCondenserClass, "ZScene::CContainerCondenser",
                                                     "Container Condenser Scene Optimisation Module", kLibrary);

} // namespace

} // namespace ZScene
