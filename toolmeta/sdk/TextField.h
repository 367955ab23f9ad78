// A text in the records' stored form: a group named after the field holding "size"
// (bytes without the terminator, a size type) and, only when the size is not 0,
// "value" (the text and its terminating zero).
#pragma once

#include <string>

#include "zio/Persistent.h"

namespace ZToolMeta {

ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text);

} // namespace ZToolMeta
