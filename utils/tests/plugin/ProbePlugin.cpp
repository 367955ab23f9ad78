// A plug-in of one class, built under several names (see CMakeLists.txt): each
// build answers with the text it was built with.
#include "zutils/FactoryRegistration.h"

#include "PluginProbe.h"

namespace {

class ProbeImpl final : public ZUtils::Implement<ZTest::PluginProbe> {
public:
    const char* build() override { return Z_PROBE_BUILD; }
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ProbeImpl>> sProbe(Z_PROBE_CLASS,
                                                                                        Z_PROBE_CLASS_NAME,
                                                                                        "A class of a test plug-in",
                                                                                        Z_PROBE_LIBRARY);

} // namespace

// Exported with a leading underscore, as some toolchains decorate C names.
extern "C" __attribute__((visibility("default"))) const char* _zTestProbeBuild()
{
    return Z_PROBE_BUILD;
}
