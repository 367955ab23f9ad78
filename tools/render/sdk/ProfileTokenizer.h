// The tokenizer of shader profile texts: one source of the compiler's include stack
// read byte by byte with its line count and pushed-back characters, cut into tokens.
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Media.h"
#include "zio/Streams.h"
#include "zrendertools/ProfileCompiler.h"
#include "zutils/Ptr.h"

namespace ZRender {

// One source being read: a media object through its stream, or a text of its own (the
// copies of a "for" body), named in messages by `uri`.
struct ProfileSourceReader {
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    std::string uri;
    int32_t line = 1;
    std::string pushedBack;
    size_t pushedPosition = 0;
    bool fromText = false;
    std::string text;
    size_t textPosition = 0;
};

// The next byte (0 to 255), or -1 at the end; a line feed counts a line.
int readChar(ProfileSourceReader& reader);
// Pushes a character back; a line feed takes its line back.
void unreadChar(ProfileSourceReader& reader, int character);
// Reads the next token into `token` and returns its kind.
int32_t readToken(ProfileToken& token, ProfileSourceReader& reader);

} // namespace ZRender
