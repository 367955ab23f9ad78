// The stored form of a text field: a group named after the field holding "size" (the
// UTF-8 byte count without terminator) and, only when that is not 0, "value" (the text
// with its terminating zero). Reading empties the text first; a stored size is bounded
// before it sizes a buffer.
#pragma once

#include "zio/Persistent.h"
#include "zutils/String.h"

namespace ZScene {

ZUtils::Result codeStoredText(ZIO::Codec* codec, const char* name, ZUtils::String& text);

} // namespace ZScene
