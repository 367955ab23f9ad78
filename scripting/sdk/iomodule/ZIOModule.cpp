#include "ModuleLoader.h"

#include "iomodule/URLMembers.h"
#include "mathmodule/MathCall.h"
#include "zio/Redirector.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

namespace {

// A new media redirector component becomes the value's object.
void initRedirector(Frame* frame)
{
    MathCall call(frame);
    ZUtils::Ptr<ZIO::MediaRedirector> redirector;
    if (ZUtils::failed(redirector.create(ZIO::MediaRedirector::kCLSID)) || !redirector)
        return;
    call.result()->set(call.program(), reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(redirector.get())));
}

void createRedirector(Frame* frame)
{
    MathCall call(frame);
    auto* object = reinterpret_cast<ZUtils::Unknown*>(frame->objectData());
    ZUtils::Ptr<ZIO::MediaRedirector> redirector;
    if (call.count() == 0 || !object || ZUtils::failed(redirector.query(object)))
        return;
    const char* target = call.argument(0)->toString();
    if (target)
        redirector->setTarget(target);
}

const MemberDefinition kRedirectorMembers[] = {
    {"__INIT", nullptr, "(:void)", initRedirector},
    {"create", nullptr, "(:void; string:void)", createRedirector},
    {},
};

} // namespace

ZUtils::Result ZIOLoader::install(bool, Binding* binding)
{
    ModuleBuilder module(binding, "ZIO", nullptr, 0, nullptr, nullptr, nullptr, nullptr);
    if (!module.program())
        return ZUtils::kFailure;
    return defineNestedClass({"URL", nullptr, kURLMembers}, module.program());
}

ZUtils::Result ZIOLoader::extendInterface(Class* program, const ZUtils::UUID& iid)
{
    if (iid != ZIO::MediaRedirector::kCLSID || !program)
        return ZUtils::kSuccess;
    return redefineMembers(program, kRedirectorMembers);
}

} // namespace ZScripting
