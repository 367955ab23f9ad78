// The post-processing tweaker's descriptions for the editing tools: the class
// description of "HV::CPPTweaker" and the interface description of HV::PPTweaker,
// whose property page edits the eleven post-processing values live. Made once each by
// class id by the editor host.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"

namespace HV {

class PPTweakerDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{157D8450-54E4-11DE-8FA8-00044B03032B}");
    PPTweakerDescImpl();
};

class CPPTweakerDescImpl final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{271CC720-54E4-11DE-8FA8-00044B03032B}");
    CPPTweakerDescImpl();
};

} // namespace HV
