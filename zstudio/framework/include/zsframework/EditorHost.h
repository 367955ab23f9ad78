// The editor host's services, as the editor plug-ins reach them: each is created by
// class id, with no outer object, whenever it is needed, and the host hands out the
// same service each time. kHostServices lists them all with the interface each one is
// asked for; the creators below are the ones the editors call most.
#pragma once

#include <stdint.h>

#include <array>

#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

struct HostService {
    const char* role;
    ZUtils::UUID classId;
    ZUtils::UUID interfaceId;
};

inline constexpr std::array<HostService, 16> kHostServices{{
    {"central object", ZUtils::UUID::literal("{CEEE8B71-3AB1-11D8-9096-000272401E4F}"),
     ZUtils::UUID::literal("{CEEE8B70-3AB1-11D8-9096-000272401E4F}")},
    {"entry manager", ZUtils::UUID::literal("{036132FF-5174-11D8-80D0-000D6104A52E}"),
     ZUtils::UUID::literal("{03613305-5174-11D8-80D0-000D6104A52E}")},
    {"object service", ZUtils::UUID::literal("{F63AA788-B0B4-11D9-8001-000EA6B57523}"),
     ZUtils::UUID::literal("{F63AA787-B0B4-11D9-8001-000EA6B57523}")},
    {"database service", ZUtils::UUID::literal("{8270BF1C-3BA8-11D8-9096-000272401E4F}"),
     ZUtils::UUID::literal("{8270BF1B-3BA8-11D8-9096-000272401E4F}")},
    {"selection service", ZUtils::UUID::literal("{C0419245-EB9E-11D8-8001-000EA6B57523}"),
     ZUtils::UUID::literal("{C0419244-EB9E-11D8-8001-000EA6B57523}")},
    {"tool service", ZUtils::UUID::literal("{59C00669-819A-11D9-8001-000EA6B57523}"),
     ZUtils::UUID::literal("{59C00668-819A-11D9-8001-000EA6B57523}")},
    {"origin service", ZUtils::UUID::literal("{59C00674-819A-11D9-8001-000EA6B57523}"),
     ZUtils::UUID::literal("{59C00679-819A-11D9-8001-000EA6B57523}")},
    {"action manager", ZUtils::UUID::literal("{548ADE11-4090-11D8-B8B8-000BDB994A6C}"),
     ZUtils::UUID::literal("{548ADE10-4090-11D8-B8B8-000BDB994A6C}")},
    {"command executor", ZUtils::UUID::literal("{8270BF24-3BA8-11D8-9096-000272401E4F}"),
     ZUtils::UUID::literal("{8270BF23-3BA8-11D8-9096-000272401E4F}")},
    {"icon registry", ZUtils::UUID::literal("{CEEE8B75-3AB1-11D8-9096-000272401E4F}"),
     ZUtils::UUID::literal("{CEEE8B74-3AB1-11D8-9096-000272401E4F}")},
    {"preference manager", ZUtils::UUID::literal("{161C9BAF-4745-11D8-80D0-000D6104A52E}"),
     ZUtils::UUID::literal("{161C9BAE-4745-11D8-80D0-000D6104A52E}")},
    {"value-change service", ZUtils::UUID::literal("{C6C5E837-8480-11D8-80D0-000D6104A52E}"),
     ZUtils::UUID::literal("{C6C5E836-8480-11D8-80D0-000D6104A52E}")},
    {"main-window service", ZUtils::UUID::literal("{C6C5E840-8480-11D8-80D0-000D6104A52E}"),
     ZUtils::UUID::literal("{CEEE8B72-3AB1-11D8-9096-000272401E4F}")},
    {"window-help registry", ZUtils::UUID::literal("{548ADE13-4090-11D8-B8B8-000BDB994A6C}"),
     ZUtils::UUID::literal("{548ADE12-4090-11D8-B8B8-000BDB994A6C}")},
    {"background task service", ZUtils::UUID::literal("{F3942472-AE61-11D8-80D0-000D6104A52E}"),
     ZUtils::UUID::literal("{F394246F-AE61-11D8-80D0-000D6104A52E}")},
    {"key-binding service", kKeyBindingServiceClass, KeyBindingRegistry::kIID},
}};

// The service of the class asked for its interface I; null when the host has none.
template <class I>
ZUtils::Ptr<I> createHostService(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> service;
    if (ZUtils::failed(service.create(classId)))
        service.reset();
    return service;
}

ZUtils::Ptr<ObjectService> createObjectService();
ZUtils::Ptr<ActionManager> createActionManager();
// A new compound action (one per undo step it brackets).
ZUtils::Ptr<CompoundAction> createCompoundAction();
ZUtils::Ptr<CommandExecutor> createCommandExecutor();

} // namespace ZStudio
