// Every library that exposes attributes has its own copy of the attribute code and of
// its table of pending generators: two such libraries loaded side by side keep their
// tables apart, and either can be unloaded first while the other goes on loading.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

using ZShell::AttributeProvider;
using ZUtils::Ptr;

constexpr uint32_t kLevelSymbol = 0x7F000001u;

class ProbeLibrary {
public:
    explicit ProbeLibrary(const char* name)
    {
        const char* folder = getenv("Z_TEST_BIN_DIR");
        mPath = std::string(folder ? folder : ".") + "/" + name;
        mHandle = dlopen(mPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (mHandle)
            mCreate = reinterpret_cast<AttributeProvider* (*)()>(dlsym(mHandle, "zAttributeProbeCreate"));
    }
    ~ProbeLibrary() { close(); }
    ProbeLibrary(const ProbeLibrary&) = delete;
    ProbeLibrary& operator=(const ProbeLibrary&) = delete;

    bool ready() const { return mCreate != nullptr; }
    Ptr<AttributeProvider> create()
    {
        Ptr<AttributeProvider> probe;
        probe.attach(mCreate());
        return probe;
    }
    void close()
    {
        if (mHandle)
            dlclose(mHandle);
        mHandle = nullptr;
    }
    // Whether the library has left the process.
    bool unloaded() const
    {
        void* again = dlopen(mPath.c_str(), RTLD_NOLOAD | RTLD_LAZY);
        if (again)
            dlclose(again);
        return again == nullptr;
    }

private:
    std::string mPath;
    void* mHandle = nullptr;
    AttributeProvider* (*mCreate)() = nullptr;
};

// The stored attributes of a probe whose "level" is driven by a generator of `value`.
std::string storedLevel(AttributeProvider* probe, float value)
{
    ZShell::CAttribute generator;
    generator->setFloat(value);
    Ptr<ZShell::Attribute> level;
    EXPECT_EQ(probe->getAttribute(kLevelSymbol, 0, level.put()), ZUtils::kSuccess);
    level->setGenerator(generator.get());
    Ptr<ZIO::Persistent> persistent;
    persistent.query(probe);
    ZIO::CDataStream buffer;
    Ptr<ZIO::WriteStream> out;
    out.query(buffer.get());
    ZIO::CBinaryCodec writer;
    EXPECT_EQ(writer->beginWrite(out.get()), ZUtils::kSuccess);
    EXPECT_EQ(writer->beginGroup("root"), ZUtils::kSuccess);
    EXPECT_EQ(persistent->persist(writer.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(writer->endGroup("root"), ZUtils::kSuccess);
    EXPECT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    buffer->close();
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->available());
}

// Reads the stored attributes into the probe (its generators wait for onLoaded).
void readInto(AttributeProvider* probe, const std::string& bytes)
{
    ZIO::CDataStream buffer;
    Ptr<ZIO::WriteStream> out;
    Ptr<ZIO::ReadStream> in;
    out.query(buffer.get());
    in.query(buffer.get());
    uint32_t written = 0;
    out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    buffer->close();
    Ptr<ZIO::Persistent> persistent;
    persistent.query(probe);
    ZIO::CBinaryCodec reader;
    EXPECT_EQ(reader->beginRead(in.get()), ZUtils::kSuccess);
    EXPECT_EQ(reader->beginGroup("root"), ZUtils::kSuccess);
    EXPECT_EQ(persistent->persist(reader.get(), 1), ZUtils::kSuccess);
}

float levelOf(AttributeProvider* probe)
{
    Ptr<ZShell::Attribute> level;
    probe->getAttribute(kLevelSymbol, 0, level.put());
    return level ? level->getFloat() : -1.0f;
}

class LibraryCopies : public ::testing::TestWithParam<bool> {};

TEST_P(LibraryCopies, KeepTheirOwnPendingGeneratorsAndUnloadInEitherOrder)
{
    const bool firstUnloadsFirst = GetParam();
    ProbeLibrary first("zattributeprobe_a.so");
    ProbeLibrary second("zattributeprobe_b.so");
    ASSERT_TRUE(first.ready() && second.ready());

    auto inFirst = first.create();
    auto inSecond = second.create();
    readInto(inFirst.get(), storedLevel(first.create().get(), 3.0f));
    readInto(inSecond.get(), storedLevel(second.create().get(), 5.0f));

    ProbeLibrary& goes = firstUnloadsFirst ? first : second;
    ProbeLibrary& stays = firstUnloadsFirst ? second : first;
    Ptr<AttributeProvider>& gone = firstUnloadsFirst ? inFirst : inSecond;
    Ptr<AttributeProvider>& kept = firstUnloadsFirst ? inSecond : inFirst;
    gone = nullptr;
    goes.close();
    EXPECT_TRUE(goes.unloaded());

    // The library still loaded finishes its load from its own table.
    Ptr<ZIO::Persistent> persistent;
    persistent.query(kept.get());
    ASSERT_EQ(persistent->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(levelOf(kept.get()), firstUnloadsFirst ? 5.0f : 3.0f);
    persistent = nullptr;
    kept = nullptr;
    stays.close();
    EXPECT_TRUE(stays.unloaded());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, LibraryCopies, ::testing::Bool());

} // namespace
