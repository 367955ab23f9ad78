// A temporary folder made the root of "root:/" names for the object's life, so that
// what a test has the planet write under "root:/data/" stays inside it; the root set
// before comes back at the end.
#pragma once

#include <string>

#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

class PrivateRoot {
public:
    PrivateRoot()
    {
        const char* old = mUris ? mUris->getRoot() : nullptr;
        mOldRoot = old ? old : "";
        mResult = mUris ? mUris->setRoot(mFolder.path().c_str()) : ZUtils::kFailure;
    }
    ~PrivateRoot()
    {
        if (mUris && !mOldRoot.empty())
            mUris->setRoot(mOldRoot.c_str());
    }
    PrivateRoot(const PrivateRoot&) = delete;
    PrivateRoot& operator=(const PrivateRoot&) = delete;

    const std::string& path() const { return mFolder.path(); }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const { return mFolder / name; }
    // What making the folder the root gave (kFailure without a URI manager).
    ZUtils::Result result() const { return mResult; }

private:
    ZTest::TempFolder mFolder;
    ZIO::CURIManager mUris;
    std::string mOldRoot;
    ZUtils::Result mResult = ZUtils::kFailure;
};

} // namespace PlanetTest
