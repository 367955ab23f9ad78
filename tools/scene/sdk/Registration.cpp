// The classes of the scene build tools, installed when the library is loaded and
// removed when it is unloaded (library "zscenetools").
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "FontCommand.h"
#include "FontCreatorImpl.h"
#include "TextureCreatorCommand.h"
#include "TextureCreatorImpl.h"
#include "zscenetools/FontCreator.h"
#include "zscenetools/TextureCreator.h"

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

} // namespace

} // namespace ZScene
