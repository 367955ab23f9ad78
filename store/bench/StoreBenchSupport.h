// What the store's benchmarks share: a temporary folder for their files, and the load
// of every text a database holds.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zstore/Database.h"
#include "zstore/Enumerators.h"
#include "zstore/Text.h"
#include "zutils/Ptr.h"

// A temporary folder for a benchmark's files, removed with them at the end.
class BenchFolder {
public:
    // A new folder "/tmp/<prefix>.XXXXXX".
    explicit BenchFolder(const char* prefix)
    {
        std::string pattern = std::string("/tmp/") + prefix + ".XXXXXX";
        if (mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~BenchFolder()
    {
        for (const std::string& file : mFiles)
            unlink(file.c_str());
        if (!mPath.empty())
            rmdir(mPath.c_str());
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool ok() const { return !mPath.empty(); }
    // The path of a file in the folder, removed now and at the end.
    std::string file(const std::string& name)
    {
        mFiles.push_back(mPath + "/" + name);
        unlink(mFiles.back().c_str());
        return mFiles.back();
    }

private:
    std::string mPath;
    std::vector<std::string> mFiles;
};

// Loads every text of the database's text class; how many were loaded.
inline uint32_t loadTexts(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::EnumOID> ids;
    database->enumObjectsOfClass(ZStore::CText::kCLSID, ids.put());
    uint32_t loaded = 0;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids && ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZStore::Text> text;
        if (ZUtils::succeeded(database->getObject(oid, ZStore::Text::kIID, text.putVoid())) && text->getText())
            ++loaded;
    }
    return loaded;
}
