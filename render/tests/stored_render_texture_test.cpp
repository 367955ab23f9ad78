// The stored forms of render textures read back from damaged data: a list of level
// buffers claiming more entries than any texture has is refused at once.
#include <gtest/gtest.h>

#include <string>

#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "zrender/Texture.h"
#include "ztest/LogRecorder.h"
#include "zutils/String.h"

namespace {

using ZUtils::Ptr;

// The object's XML stored form, inside a group "stored".
std::string written(ZIO::Persistent* object)
{
    ZIO::CDataStream data;
    ZIO::CXMLCodec codec;
    Ptr<ZIO::WriteStream> out;
    EXPECT_EQ(out.query(data.get()), ZUtils::kSuccess);
    EXPECT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
    EXPECT_EQ(codec->beginGroup("stored"), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeObject("obj", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0),
              ZUtils::kSuccess);
    EXPECT_EQ(codec->endGroup("stored"), ZUtils::kSuccess);
    EXPECT_EQ(codec->syncLevel(), ZUtils::kSuccess);
    data->close();
    return std::string(reinterpret_cast<const char*>(data->data()), data->available());
}

// Reads an object back from the XML text.
ZUtils::Result read(const std::string& text, Ptr<ZIO::Persistent>& object)
{
    ZIO::CDataStream data;
    Ptr<ZIO::WriteStream> out;
    out.query(data.get());
    uint32_t count = 0;
    out->write(text.data(), uint32_t(text.size()), &count, true);
    data->close();
    Ptr<ZIO::ReadStream> in;
    in.query(data.get());
    ZIO::CXMLCodec codec;
    ZUtils::Result result = codec->beginRead(in.get());
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("stored");
    if (ZUtils::succeeded(result))
        result = codec->codeObject("obj", nullptr, ZIO::Persistent::kIID, object.putVoid(), 0);
    return result;
}

TEST(StoredRenderTexture, AHugeLevelBufferCountIsRefused)
{
    const ZUtils::UUID classes[] = {ZRender::CRenderTexture::kCLSID, ZRender::CRenderCubeTexture::kCLSID};
    for (const ZUtils::UUID& classId : classes) {
        SCOPED_TRACE(classId.toString().utf8());
        Ptr<ZIO::Persistent> texture(classId);
        ASSERT_TRUE(texture);
        std::string text = written(texture.get());
        Ptr<ZIO::Persistent> again;
        ASSERT_EQ(read(text, again), ZUtils::kSuccess) << "the stored form reads back";

        const std::string empty = "<buffers><size_t name=\"size\">0</size_t>";
        const size_t at = text.find(empty);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, empty.size(), "<buffers><size_t name=\"size\">18446744073709551615</size_t>");
        ZTest::LogRecorder log;
        Ptr<ZIO::Persistent> damaged;
        EXPECT_TRUE(ZUtils::failed(read(text, damaged)));
        EXPECT_EQ(log.count("Stored count out of range"), 1u);
    }
}

} // namespace
