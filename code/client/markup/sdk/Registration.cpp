// The markup library's classes, installed while the library is loaded.
#include "BubbleImpl.h"
#include "DropPoleImpl.h"
#include "HoopDataImpl.h"
#include "HoopRendererImpl.h"
#include "MarkupManagerImpl.h"
#include "PoleDataImpl.h"
#include "PoleRendererImpl.h"
#include "SimpleHoopImpl.h"
#include "markup/Markups.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "markup";

// For classes whose constructor takes the outer object, so that they can be part of a larger one.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// Nothing refers to these objects by name: constructing them is what registers the classes. A new
// markup class needs its own entry here.
const Aggregatable<BubbleImpl> sBubble(CBubble::kCLSID, "HV::CBubble", "Bubble", kLibrary);
const Aggregatable<DropPoleImpl> sDropPole(CDropPole::kCLSID, "HV::CDropPole", "DropPole", kLibrary);
const Aggregatable<SimpleHoopImpl> sSimpleHoop(CSimpleHoop::kCLSID, "HV::CSimpleHoop", "SimpleHoop", kLibrary);
const Aggregatable<HoopDataImpl> sHoopData(CHoopData::kCLSID, "HV::CHoopData", "HoopData", kLibrary);
const Aggregatable<PoleDataImpl> sPoleData(CPoleData::kCLSID, "HV::CPoleData", "PoleData", kLibrary);
// For the drawers, which must be shared: a hoop asks for the renderer by class id and adds itself
// to it, so each request has to reach the same object.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<HoopRendererImpl> sHoopRenderer(CHoopRenderer::kCLSID, "HV::CHoopRenderer", "Hoop renderer", kLibrary);
const Singleton<PoleRendererImpl> sPoleRenderer(CPoleRenderer::kCLSID, "HV::CPoleRenderer", "Pole Renderer", kLibrary);
// The manager is no singleton, since each one holds its own lists.
const Aggregatable<MarkupManagerImpl> sManager(CMarkupManager::kCLSID, "HV::CMarkupManager", "Markup manager",
                                               kLibrary);

} // namespace

} // namespace HV
