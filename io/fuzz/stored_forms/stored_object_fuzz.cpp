// libFuzzer target: the stored form of any registered persistent class, read from
// random bytes through either persistence codec. The stream names the class itself
// (the object's class id), so the input chooses which class is read: scene objects,
// renderables and their mesh data, render objects, animation tracks and machines,
// compiled programs, input mappings ... A read object is given its post-load step,
// written back through the other codec and released; an object left half read by a
// failed read is released as well. Whatever the bytes, this must fail cleanly or
// succeed, never crash, read or write out of bounds, allocate from counts it was not
// given, or hang.
//
// Input: the first byte chooses the codec (even: binary, odd: XML); the rest is the
// stream, in which the object "obj" lies inside the group "stored".
//
// The seed corpus holds every persistent class of the registry as a new object
// writes itself, through both codecs; it is made by this program:
//   Z_FUZZ_WRITE_SEEDS=io/fuzz/stored_forms/corpus build-fuzz/bin/stored_object_fuzz
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <libxml/xmlerror.h>

#include "CodecFuzzing.h"
#include "FuzzStart.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Ptr.h"

namespace {

constexpr const char* kGroup = "stored";
constexpr const char* kObject = "obj";

ZUtils::Ptr<ZIO::Codec> codecFor(bool xml)
{
    if (xml)
        return ZUtils::Ptr<ZIO::Codec>(ZIO::CXMLCodec::kCLSID);
    return ZUtils::Ptr<ZIO::Codec>(ZIO::CBinaryCodec::kCLSID);
}

// The object's stored form through the codec; empty when it cannot be written.
std::vector<uint8_t> write(ZIO::Persistent* object, bool xml)
{
    std::vector<uint8_t> bytes;
    ZIO::CDataStream data;
    ZUtils::Ptr<ZIO::Codec> codec = codecFor(xml);
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!data || !codec || ZUtils::failed(out.query(data.get())))
        return bytes;
    ZIO::Persistent* written = object;
    bool ok = ZUtils::succeeded(codec->beginWrite(out.get())) && ZUtils::succeeded(codec->beginGroup(kGroup)) &&
              ZUtils::succeeded(
                  codec->codeObject(kObject, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&written), 0)) &&
              ZUtils::succeeded(codec->endGroup(kGroup)) && ZUtils::succeeded(codec->syncLevel());
    data->close();
    if (ok)
        bytes.assign(data->data(), data->data() + data->available());
    return bytes;
}

// Writes the object's stored form through both codecs into the folder, as name.bin
// and name.xml ("::" in the name turned into "__").
bool writeSeed(const std::string& folder, std::string name, ZIO::Persistent* object)
{
    for (size_t at = name.find(':'); at != std::string::npos; at = name.find(':', at))
        name[at] = '_';
    for (bool xml : {false, true}) {
        std::vector<uint8_t> bytes = write(object, xml);
        if (bytes.empty())
            continue;
        const char codecByte = xml ? 1 : 0;
        if (!FuzzStart::writeSeed(folder + "/" + name + (xml ? ".xml" : ".bin"), {&codecByte, 1}, bytes))
            return false;
    }
    return true;
}

// Writes one seed per persistent class of the registry and codec into the folder.
int writeSeeds(const char* folder)
{
    ZUtils::CFactoryManager manager;
    bool written = true;
    const bool listed =
        ZUtils::forEachInstalledFactory(manager.get(), ZIO::Persistent::kIID, [&](ZUtils::ClassFactoryExt* factory) {
            ZUtils::Ptr<ZIO::Persistent> object;
            if (ZUtils::failed(
                    manager->createInstanceFromFactory(factory, nullptr, ZIO::Persistent::kIID, object.putVoid())))
                return true;
            written = writeSeed(folder, factory->className(), object.get());
            return written;
        });
    return listed && written ? 0 : 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzStart::initialize(writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CodecFuzzing::quietExpectedErrors();
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    const bool xml = data[0] & 1;
    ZUtils::Ptr<ZIO::ReadStream> in = CodecFuzzing::closedStream(data + 1, size - 1);
    ZUtils::Ptr<ZIO::Codec> codec = codecFor(xml);
    ZUtils::Ptr<ZIO::Persistent> object;
    if (!codec || ZUtils::failed(codec->beginRead(in.get())) || ZUtils::failed(codec->beginGroup(kGroup)) ||
        ZUtils::failed(codec->codeObject(kObject, nullptr, ZIO::Persistent::kIID, object.putVoid(), 0)) || !object)
        return 0;
    codec = nullptr;
    if (ZUtils::succeeded(object->onLoaded()))
        write(object.get(), !xml);
    return 0;
}
