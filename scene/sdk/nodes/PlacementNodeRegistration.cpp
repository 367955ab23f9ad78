// The scene library's placement nodes: placeholders and dummy nodes (library "zscene",
// priority 0).
#include "DummyImpl.h"
#include "PlaceholderImpl.h"
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

const AggregatableClass<PlaceholderImpl> sPlaceholder(CPlaceholder::kCLSID, "ZScene::CPlaceholder", "Placeholder");
const AggregatableClass<DummyImpl> sDummy(CDummy::kCLSID, "ZScene::CDummy", "A Dummy Node");

} // namespace

} // namespace ZScene
