#include "utilsmodule/MakeSymbol.h"

#include <stdint.h>

#include "mathmodule/MathCall.h"
#include "zutils/Symbol.h"

namespace ZScripting {

namespace {

// The process-wide symbol manager; the factory manager keeps the singleton alive.
ZUtils::SymbolManager* symbols()
{
    static ZUtils::SymbolManager* manager = [] {
        ZUtils::CSymbolManager created;
        return created.get();
    }();
    return manager;
}

// A new symbol holds the identifier 0 in a cell of its own.
void init(Frame* frame)
{
    const uint32_t none = ZUtils::kSymbolInvalid;
    MathCall call(frame);
    call.result()->set(call.program(), reinterpret_cast<DataWord>(&none));
}

void create(Frame* frame)
{
    MathCall call(frame);
    auto* id = call.record<uint32_t>();
    ZUtils::SymbolManager* manager = symbols();
    if (!id || !manager || call.count() == 0 || call.count() > 2)
        return;
    const char* name = call.argument(0)->toString();
    if (!name)
        return;
    if (call.count() == 1)
        *id = manager->intern(name);
    else
        *id = manager->map(name, static_cast<uint32_t>(call.argument(1)->toInt()));
}

} // namespace

const MemberDefinition kMakeSymbolMembers[] = {
    Z_RECORD_MEMBERS(uint32_t, init),
    {"create", nullptr, "(:void;string:void;string, int:void)", create},
    {},
};

} // namespace ZScripting
