// The stored forms of render textures read back from damaged data: a list of level
// buffers claiming more entries than any texture has is refused at once. Level buffers
// refer back to their texture without holding it, made or read back.
#include <gtest/gtest.h>

#include <string>

#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Texture.h"
#include "zrender/WiiRenderTexture.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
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

// The texture's level buffer of `level` names the texture.
void expectLevelNamesTexture(ZRender::RenderTexture* texture, uint32_t level)
{
    Ptr<ZRender::RenderBuffer> buffer;
    ASSERT_EQ(texture->getBuffer(level, buffer.put()), ZUtils::kSuccess);
    Ptr<ZRender::RenderTextureBuffer> levelBuffer;
    ASSERT_EQ(levelBuffer.query(buffer.get()), ZUtils::kSuccess);
    Ptr<ZRender::RenderTexture> named;
    ASSERT_EQ(levelBuffer->getTexture(named.put()), ZUtils::kSuccess);
    EXPECT_EQ(named.get(), texture);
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

// A render texture of a database holds its level buffers, which refer back to it
// without holding it: releasing the texture frees it, its buffers with it.
TEST(StoredRenderTexture, LevelBuffersInADatabaseDoNotHoldTheirTexture)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<ZRender::RenderTexture> texture;
    ASSERT_EQ(database->createObject(0, "target", ZRender::CRenderTexture::kCLSID, ZRender::RenderTexture::kIID,
                                     texture.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZRender::RenderCubeTexture> cube;
    ASSERT_EQ(database->createObject(0, "cube", ZRender::CRenderCubeTexture::kCLSID, ZRender::RenderCubeTexture::kIID,
                                     cube.putVoid()),
              ZUtils::kSuccess);
    const uint32_t textureCount = ZTest::refCount(texture.get());
    const uint32_t cubeCount = ZTest::refCount(cube.get());
    ASSERT_EQ(texture->setLevels(3), ZUtils::kSuccess);
    ASSERT_EQ(cube->setLevels(2), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(texture.get()), textureCount);
    EXPECT_EQ(ZTest::refCount(cube.get()), cubeCount);

    // Each buffer still names its texture (its stored form does too).
    expectLevelNamesTexture(texture.get(), 2);
    EXPECT_EQ(ZTest::refCount(texture.get()), textureCount);
    Ptr<ZRender::RenderBuffer> buffer;
    ASSERT_EQ(cube->getBuffer(1, 5, buffer.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(cube.get()), cubeCount);
}

// Read back from a database, a level buffer of the render texture or of the console
// render texture names its texture again without holding it, so that both go with the
// database (the sanitized build reports the pair as leaked otherwise).
TEST(StoredRenderTexture, LevelBuffersReadBackDoNotHoldTheirTexture)
{
    const ZUtils::UUID classes[] = {ZRender::CRenderTexture::kCLSID, ZRender::CWiiRenderTexture::kCLSID};
    for (const ZUtils::UUID& classId : classes) {
        SCOPED_TRACE(classId.toString().utf8());
        ZTest::TempFolder folder;
        const std::string uri = "file://" + folder.file("textures.zml2");
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            Ptr<ZRender::RenderTexture> texture;
            ASSERT_EQ(database->createObject(0, "target", classId, ZRender::RenderTexture::kIID, texture.putVoid()),
                      ZUtils::kSuccess);
            ASSERT_EQ(texture->setLevels(2), ZUtils::kSuccess);
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(database);
        Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        Ptr<ZRender::RenderTexture> texture;
        ASSERT_EQ(database->getObject(names->lookup("target"), ZRender::RenderTexture::kIID, texture.putVoid()),
                  ZUtils::kSuccess);
        expectLevelNamesTexture(texture.get(), 1);
    }
}

} // namespace
