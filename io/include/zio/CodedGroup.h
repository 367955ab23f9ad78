// A part of a stored form coded inside a named group (a base class's data, a list): the
// group is opened, the part coded and the group closed, each step only while the ones
// before it succeeded:
//
//     ZUtils::Result r = ZIO::codeInGroup(codec, "Shape", [&] { return Shape::persistFields(codec); });
//     if (ZUtils::succeeded(r))
//         r = codec->codeFloat("radius", &mRadius);
//
// It codes exactly what a hand-written beginGroup, part, endGroup would: it changes no
// stored form.
#pragma once

#include "zio/Persistent.h"
#include "zutils/Result.h"

namespace ZIO {

// `part` is called with no arguments and answers a result; the first failure is
// answered, else the group's close.
template <class Part>
ZUtils::Result codeInGroup(Codec* codec, const char* group, Part&& part)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = part();
    if (ZUtils::succeeded(result))
        result = codec->endGroup(group);
    return result;
}

} // namespace ZIO
