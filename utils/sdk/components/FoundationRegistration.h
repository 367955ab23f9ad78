// The registrations of the foundation's own classes. When a second copy of the
// foundation is loaded into the process, the classes are installed already (by the
// first copy, whose factories stay): its registrations then fail silently.
#pragma once

#include "zutils/FactoryRegistration.h"

namespace ZUtils {

template <class Factory>
class FoundationRegistration : public FactoryRegistration<Factory> {
    using Base = FactoryRegistration<Factory>;

public:
    FoundationRegistration(const UUID& clsid, const char* className, const char* description)
        : Base(clsid, className, description, Base::Duplicate::Quiet)
    {}
};

} // namespace ZUtils
