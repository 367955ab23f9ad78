// The application's render helper (a singleton made by class id by the application's
// render extensions): the application's main shader profile. Only what the
// application services and the planet use of it is declared here.
#pragma once

#include "zrender/ShaderProfile.h"
#include "zutils/Unknown.h"

namespace HV {

class HVRenderHelper : public ZUtils::Unknown {
public:
    Z_INTERFACE(HVRenderHelper, ZUtils::Unknown, "{49EB5959-D5DB-11DF-A76F-90FBA6984601}");

    // Whether the profile is the main shader profile (the frame's profile of the main
    // view, the one in which the application's renderables queue their work).
    virtual bool isMainProfile(ZRender::ShaderProfile* profile) = 0;
    // The main shader profile with a reference; null when there is none.
    virtual ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) = 0;
};

inline constexpr ZUtils::UUID kHVRenderHelperClass = ZUtils::UUID::literal("{49EB595A-D5DB-11DF-A76F-90FBA6984601}");

} // namespace HV
