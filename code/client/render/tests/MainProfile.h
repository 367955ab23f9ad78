// What the render extensions' tests share: the main shader profile the render helper
// finds ("halvoran-profile-hlsl4": no draw device runs the Screen) with the three
// shadow variables, in a memory database of its own that leaves the database manager
// when the owner goes, so that no later test of the program finds this profile.
#pragma once

#include <stdint.h>

#include "ShadowCastSetManImpl.h"
#include "zrender/ShaderProfile.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/Ptr.h"

namespace RenderTest {

class MainProfile {
public:
    MainProfile() : mDatabase(ZStoreTest::openMemoryDatabase())
    {
        if (!mDatabase)
            return;
        mDatabase->createObject(0, "halvoran-profile-hlsl4", ZRender::CShaderProfile::kCLSID,
                                ZRender::ShaderProfile::kIID, mProfile.putVoid());
        if (mProfile)
            for (uint32_t variable : {HV::kVarShadowsEnabled, HV::kVarShadowMode1, HV::kVarShadowMode2})
                mProfile->addVariable(variable, "", false);
    }
    // The render helper may still hold the profile, and with it the database: the
    // database is taken out of the manager here rather than when it is freed.
    ~MainProfile()
    {
        if (mDatabase)
            ZStore::CDatabaseManager()->disconnect(mDatabase.get());
    }
    MainProfile(const MainProfile&) = delete;
    MainProfile& operator=(const MainProfile&) = delete;

    ZRender::ShaderProfile* get() const { return mProfile.get(); }

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
};

} // namespace RenderTest
