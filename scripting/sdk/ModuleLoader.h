// The loaders of the native modules, each installed into every binding. A module's
// source defines its loader's install; a loader whose module adds members to the
// engine's reflected programs overrides extendInterface, the others add nothing there.
#pragma once

#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/UUID.h"

namespace ZScripting {

class ModuleLoader : public ZUtils::Implement<Loader> {
public:
    ZUtils::Result extendInterface(Class*, const ZUtils::UUID&) override { return ZUtils::kSuccess; }
};

// The ZIO module (iomodule/): the engine's URIs as the value type "ZIO.URL", and a
// constructor taking a target URI for the script class of the media redirector.
class ZIOLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{15158550-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

// The ZMath module (mathmodule/): constants and scalar functions over single-precision
// floats, functions forwarded to the value types' members, and the value types
// themselves as nested programs ("ZMath.Vec3f" ...); registered once more as "Math".
class ZMathLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B122AAF0-318A-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

// The module "Program" (programmodule/): questions about the inheritance of programs.
class ProgramLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CF46C620-411A-11DD-A3EA-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

// The ZStore module (storemodule/): opening databases, finding stored objects by name,
// by object id or by class, creating stored objects and asking a stored object's name.
// The loader also gives the reflected database, query and database-class programs
// their script members.
class ZStoreLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{641536F0-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

// The module "Thread" (threadmodule/): scripts start functions on script threads of
// their own, list the threads, wait for one, and read or write the variables of its
// running frames. A "Thread.Thread" value's data word is the thread it holds (counted),
// or 0.
class ThreadLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7012C8B0-318A-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

// The ZUtils module (utilsmodule/): result codes and the error state of the running
// task, random numbers, components created by class id, the symbol type's program, and
// the nested programs "UUID", "MakeSymbol", "Time", "WorkHandle" and "SymbolPlusSlot".
class ZUtilsLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DBAE6EC0-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

} // namespace ZScripting
