#include "ReflectionTestSupport.h"

#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "InterfaceImpl.h"
#include "NamespaceImpl.h"

namespace ReflectionTest {

ZUtils::Ptr<ZReflection::Interface> makeInterface(const char* fullName, const ZUtils::UUID* iid,
                                                  uint32_t virtualTableOffset)
{
    ZReflection::CInterface description;
    if (description)
        static_cast<ZReflection::InterfaceImpl*>(description.get())
            ->define(fullName, "described", iid, virtualTableOffset);
    return description;
}

ZUtils::Ptr<ZReflection::Namespace> makeNamespace(const char* fullName)
{
    ZReflection::CNamespace description;
    if (description)
        static_cast<ZReflection::NamespaceImpl*>(description.get())->define(fullName, nullptr);
    return description;
}

std::vector<std::string> methodNames(ZUtils::UnknownCollector* collection)
{
    std::vector<std::string> names;
    ZUtils::Unknown* item = nullptr;
    while (collection->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZReflection::Method> method;
        if (ZUtils::succeeded(method.query(item)))
            names.push_back(method->getName());
        item->release();
    }
    return names;
}

ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass)
{
    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::Codec> writer(codecClass);
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!buffer || !writer || !reader || ZUtils::failed(out.query(buffer.get())) ||
        ZUtils::failed(in.query(buffer.get())))
        return nullptr;
    if (ZUtils::failed(writer->beginWrite(out.get())) ||
        ZUtils::failed(writer->codeObject("root", nullptr, ZIO::Persistent::kIID,
                                          reinterpret_cast<void**>(&object), 1)) ||
        ZUtils::failed(writer->syncLevel()))
        return nullptr;
    buffer->close();
    ZIO::Persistent* read = nullptr;
    if (ZUtils::failed(reader->beginRead(in.get())) ||
        ZUtils::failed(reader->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), 1)))
        return nullptr;
    ZUtils::Ptr<ZIO::Persistent> result;
    result.attach(read);
    return result;
}

} // namespace ReflectionTest
