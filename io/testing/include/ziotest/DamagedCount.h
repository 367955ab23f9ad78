// Stored forms whose counted group claims a million entries with none or a few behind
// them: reading must end at the first entry that fails, with a failure or two, not a
// million (a small damaged stream once took minutes).
//
//     ZIOTest::expectDamagedCountEndsGroup(object.get(), "weights");
//
// or, for fields coded inside another stored form, by hand on the XML text:
//
//     ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, ZIOTest::withDamagedCount(xml, "userStates"), read);
//
// A count beyond any a stored form takes is refused outright:
//
//     ZIOTest::expectCountOutOfRangeRefused(xml, "levels");
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Persistent.h"

namespace ZIOTest {

// The XML text with the count of the first group named `group` set to `count`.
std::string withGroupCount(const std::string& xml, const std::string& group, uint64_t count);
// The XML text with the count of the first group named `group` set to a million.
std::string withDamagedCount(const std::string& xml, const std::string& group);

// Writes the object through the XML codec, damages the count of its first group named
// `group` (which must be there) and reads the text back: at most two format errors are
// logged. A failed step fails the test.
void expectDamagedCountEndsGroup(ZIO::Persistent* object, const std::string& group);

// Reads the XML text with the count of its first group named `group` (which must be
// there) set to 4,000,000,000, beyond any count a stored form takes: the read is
// refused before the count drives it, with one "Stored count out of range" logged.
void expectCountOutOfRangeRefused(const std::string& xml, const std::string& group);

} // namespace ZIOTest
