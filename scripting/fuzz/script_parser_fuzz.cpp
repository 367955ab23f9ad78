// Feeds arbitrary bytes to the script parser, with and without a kept token list.
#include <stddef.h>
#include <stdint.h>

#include "InterpreterImpl.h"
#include "StringReader.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto interpreter = ZUtils::make<ZScripting::InterpreterImpl>();
    for (uint32_t flags : {0u, ZScripting::kParseNoTokens}) {
        auto reader = ZUtils::make<ZScripting::StringReader>(reinterpret_cast<const char*>(data), size);
        ZUtils::Ptr<ZScripting::SyntaxTree> root;
        interpreter->parse(reader.get(), nullptr, nullptr, flags, nullptr, root.put());
    }
    return 0;
}
