// The scene library's placement nodes: placeholders and dummy nodes (library "zscene",
// priority 0).
#include "DummyImpl.h"
#include "PlaceholderImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<PlaceholderImpl> sPlaceholder(CPlaceholder::kCLSID, "ZScene::CPlaceholder", "Placeholder", kLibrary);
const Aggregatable<DummyImpl> sDummy(CDummy::kCLSID, "ZScene::CDummy", "A Dummy Node", kLibrary);

} // namespace

} // namespace ZScene
