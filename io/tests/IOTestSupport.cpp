#include "IOTestSupport.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>

#include "zsys23.h"

namespace IOTest {

namespace {

// Loads the engine message service by absolute path, as the foundation loads
// libraries, so that cache blocks can post their callbacks.
class MessageServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* folder = getenv("Z_TEST_BIN_DIR");
        ASSERT_NE(folder, nullptr) << "Z_TEST_BIN_DIR names the folder of zmessage.so";
        std::string path = std::string(folder) + "/zmessage.so";
        mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mHandle, nullptr) << dlerror();
    }

private:
    // Kept loaded to the end of the process: the service's objects live until then.
    void* mHandle = nullptr;
};

[[maybe_unused]] ::testing::Environment* const gMessageService =
    ::testing::AddGlobalTestEnvironment(new MessageServiceEnvironment);

} // namespace

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/zio-test.XXXXXX";
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back(0);
    if (mkdtemp(text.data()))
        mPath = text.data();
    EXPECT_FALSE(mPath.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder()
{
    if (mPath.empty())
        return;
    std::error_code ignored;
    // Read-only entries made by a test must not keep the folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mPath, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(mPath, ignored);
}

std::vector<unsigned char> pattern(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i % 251);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    size_t written = bytes.empty() ? 0 : fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    ASSERT_EQ(written, bytes.size());
}

std::vector<unsigned char> readFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(file);
    return bytes;
}

bool pollUntil(const std::function<bool()>& done, double seconds)
{
    double end = ZIF_ZeroBasedTime() + seconds;
    while (!done()) {
        if (ZIF_ZeroBasedTime() > end)
            return false;
        ZIF_PollTasks();
        if (!done())
            ZIF_SuspendFor(0.001);
    }
    return true;
}

MemoryCacheObject::MemoryCacheObject(std::vector<unsigned char> bytes, uint32_t blockSize, bool autoComplete)
    : mBytes(std::move(bytes)), mBlockSize(blockSize), mAutoComplete(autoComplete)
{
    if (mAutoComplete)
        ZIF_AddPollCallback(&MemoryCacheObject::poll, this);
}

MemoryCacheObject::~MemoryCacheObject()
{
    if (mAutoComplete)
        ZIF_RemovePollCallback(&MemoryCacheObject::poll, this);
    completePending();
    ZIO::CReadCache cache;
    cache->removeObject(this);
}

ZUtils::Result MemoryCacheObject::readBlock(ZIO::CacheBlock* block)
{
    ++mReadsStarted;
    if (refuseReads) {
        block->complete(0, ZUtils::resultCode(0x80040002));
        return ZUtils::resultCode(0x80040002);
    }
    mPending.emplace_back(block);
    return ZUtils::kSuccess;
}

size_t MemoryCacheObject::completePending()
{
    std::vector<ZUtils::Ptr<ZIO::CacheBlock>> pending;
    pending.swap(mPending);
    for (const auto& block : pending) {
        uint64_t offset = block->getOffset();
        if (std::find(failing.begin(), failing.end(), offset) != failing.end()) {
            block->complete(0, ZUtils::resultCode(0x80040002));
            continue;
        }
        uint64_t available = offset < mBytes.size() ? mBytes.size() - offset : 0;
        uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(available, block->getCapacity()));
        memcpy(block->getData(), mBytes.data() + offset, n);
        block->complete(n, ZUtils::kSuccess);
    }
    return pending.size();
}

int MemoryCacheObject::poll(void* object)
{
    static_cast<MemoryCacheObject*>(object)->completePending();
    return 0;
}

} // namespace IOTest
