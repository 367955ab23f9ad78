// One file of the file scheme (the class keeps the name it has on every platform).
//
// The object is open for reading from its construction when the file exists; opening
// a write stream or creating the file switches it to a read-write descriptor. Reads
// go through the read cache in 64 KB blocks, each read by the file reader's thread;
// writes go straight to the file and invalidate the cached blocks they touch.
#pragma once

#include <stdint.h>

#include "FileObjectBase.h"
#include "zutils/String.h"

namespace ZIO {

class FileHandle;

class Win32FileObject : public ZUtils::Implement<FileObjectBase> {
public:
    static constexpr uint32_t kBlockSize = 0x10000;

    // The object of a path ("/" separators). It is made whether or not the file exists.
    explicit Win32FileObject(const char* path);
    ~Win32FileObject() override;

    uint64_t size() override;
    const char* mimeType() override { return mMimeType.utf8(); }
    const char* encoding() override { return mEncoding.utf8(); }
    const char* uri() override { return mUri.utf8(); }
    const char* path() override { return mPath.utf8(); }
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString** entries) override;
    ZUtils::Result create(bool failIfExists) override;
    bool exists() override { return mHandle != nullptr; }
    ZUtils::Result remove() override;
    ZUtils::Result flush() override;
    ZUtils::Result notifyReady(MediaObjectListener* listener) override;
    uint32_t blockSize() override { return kBlockSize; }
    ZUtils::Result readBlock(CacheBlock* block) override;

    int descriptor() override;
    uint32_t readAtOnce(uint64_t offset, void* destination, uint32_t size) override;

private:
    enum class Disposition { OpenExisting, CreateNew, CreateAlways };

    // (Re)opens the file for reading, or for reading and writing.
    ZUtils::Result open(bool write, Disposition disposition);
    void close();

    ZUtils::String mUri;  // the path handed over by the scheme
    ZUtils::String mPath; // the path on disk, used for every system call
    ZUtils::String mMimeType;
    ZUtils::String mEncoding;
    bool mWritable = false;
    FileHandle* mHandle = nullptr; // shared with the reads under way
};

} // namespace ZIO
