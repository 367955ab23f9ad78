// The registrations of the scene library's own classes: each installs its factory while
// the library is loaded, under library "zscene" with priority 0. One alias per factory
// kind, so that a registration table reads as the classes it installs.
#pragma once

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

template <class Factory>
class SceneClassRegistration : public ZUtils::FactoryRegistration<Factory> {
public:
    SceneClassRegistration(const ZUtils::UUID& clsid, const char* className, const char* description)
        : ZUtils::FactoryRegistration<Factory>(clsid, className, description, "zscene")
    {}
};

template <class Impl>
using AggregatableClass = SceneClassRegistration<ZUtils::AggregatableFactoryImpl<Impl>>;
template <class Impl>
using NonAggregatableClass = SceneClassRegistration<ZUtils::NonAggregatableFactoryImpl<Impl>>;
template <class Impl>
using SingletonClass = SceneClassRegistration<ZUtils::SingletonFactoryImpl<Impl>>;

} // namespace ZScene
