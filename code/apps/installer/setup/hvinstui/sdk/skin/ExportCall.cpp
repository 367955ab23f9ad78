#include "ExportCall.h"

#include <cstdlib>

namespace HvInstUi {

int64_t readDecimal(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace HvInstUi
