// Feeds arbitrary bytes to the script compiler as the source of a program: the parser,
// the checking compiler and the code generator must neither crash nor take long on any
// text, however deeply nested or long. The compiled code is not run.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "class/ClassImpl.h"
#include "zscripting/Interpreter.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    program->compileText(source.c_str(), ZScripting::kParseNoTokens, nullptr);
    return 0;
}
