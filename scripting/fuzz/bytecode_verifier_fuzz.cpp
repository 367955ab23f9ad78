// Feeds arbitrary bytes to the bytecode verifier and runs, with an instruction limit,
// every code unit it accepts: no input may read or write outside the code or the
// variable stack. The first byte chooses the size of the name table.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "class/ClassImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "script/CompiledCode.h"
#include "zscripting/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::string> names;
    for (uint8_t i = 0; i < (data[0] & 7); ++i)
        names.push_back(i % 2 ? "`+" : "name" + std::to_string(i));
    auto code = ZUtils::make<ZScripting::CompiledCode>(std::vector<uint8_t>(data + 1, data + size), names);
    if (ZUtils::failed(code->verify()) || code->size() == 0)
        return 0;
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    thread->setInstructionLimit(10000);
    thread->setFlags(ZScripting::Thread::kNoYield, true);
    thread->setFlags(ZScripting::Thread::kCatchScope, true);
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    program->setScript(code.get());
    auto object = ZScripting::newValue();
    thread->run(code.get(), 0, nullptr, nullptr, "fuzz", 0, object.get(), program.get(), 0, nullptr, nullptr);
    thread->setFlags(ZScripting::Thread::kCatchScope, false);
    thread->setFlags(ZScripting::Thread::kNoYield, false);
    thread->setInstructionLimit(0);
    thread->reset();
    return 0;
}
