// The classes of the scene build tools, installed when the library is loaded and
// removed when it is unloaded (library "zscenetools").
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "FontCommand.h"
#include "FontCreatorImpl.h"
#include "zscenetools/FontCreator.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscenetools";

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Plain<FontCreatorImpl> sFontCreator(CFontCreator::kCLSID, "ZScene::CFontCreator", "FontCreator", kLibrary);
const Plain<FontCommand> sFontCommand(kFontCommandClass, "ZScene::FontCommand", "FontCommand", kLibrary);

} // namespace

} // namespace ZScene
