// The classes of the scene build tools, installed when the library is loaded and
// removed when it is unloaded (library "zscenetools").
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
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
#include "zscenetools/FontCreator.h"
#include "zscenetools/MeshCreator.h"
#include "zscenetools/MeshPacker.h"
#include "zscenetools/TextureCreator.h"
#include "zscenetools/TexturePacker.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscenetools";

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Plain<FontCreatorImpl> sFontCreator(CFontCreator::kCLSID, "ZScene::CFontCreator", "FontCreator", kLibrary);
const Plain<FontCommand> sFontCommand(kFontCommandClass, "ZScene::FontCommand", "FontCommand", kLibrary);
const Plain<TextureCreatorImpl> sTextureCreator(CTextureCreator::kCLSID, "ZScene::CTextureCreator", "TextureCreator",
                                                kLibrary);
const Plain<TextureCreatorCommand> sTextureCommand(kTextureCreatorCommandClass, "ZScene::TextureCreatorCommand",
                                                   "TextureCreatorCommand", kLibrary);
const Plain<TexturePackerImpl> sTexturePacker(CTexturePacker::kCLSID, "ZScene::CTexturePacker", "Texture Packer",
                                              kLibrary);
const Plain<PackCommand> sPackCommand(kPackCommandClass, "ZScene::PackCommand", "PackCommand", kLibrary);
const Plain<MeshCreatorImpl> sMeshCreator(CMeshCreator::kCLSID, "ZScene::CMeshCreator", "MeshCreator", kLibrary);
const Plain<MeshTestCommand> sMeshTestCommand(kMeshTestCommandClass, "ZScene::MeshTestCommand", "MeshTestCommand",
                                              kLibrary);
const Plain<MeshOptimizeCommand> sMeshOptimizeCommand(kMeshOptimizeCommandClass, "ZScene::MeshOptimizeCommand",
                                                      "MeshOptimizeCommand", kLibrary);
const Plain<MeshPackerImpl> sMeshPacker(CMeshPacker::kCLSID, "ZScene::CMeshPacker", "Mesh Packer", kLibrary);
const Plain<PackMeshCommand> sPackMeshCommand(kPackMeshCommandClass, "ZScene::PackMeshCommand", "PackMeshCommand",
                                              kLibrary);
const Plain<ImagePackerImpl> sImagePacker(CImagePacker::kCLSID, "ZScene::CImagePacker", "Image Packer", kLibrary);

} // namespace

} // namespace ZScene
