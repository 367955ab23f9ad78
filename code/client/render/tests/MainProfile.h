// What the render extensions' tests share: the main shader profile the render helper
// finds ("halvoran-profile-hlsl4": no draw device runs the Screen) with the three
// shadow variables, in a memory database open for the whole program, since the render
// helper keeps the main profile it found.
#pragma once

#include <stdint.h>

#include "ShadowCastSetManImpl.h"
#include "zrender/ShaderProfile.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"

namespace RenderTest {

inline ZRender::ShaderProfile* mainProfile()
{
    static ZUtils::Ptr<ZStore::Database> database;
    static ZUtils::Ptr<ZRender::ShaderProfile> profile;
    if (!profile) {
        database = ZStoreTest::openMemoryDatabase();
        database->createObject(0, "halvoran-profile-hlsl4", ZRender::CShaderProfile::kCLSID,
                               ZRender::ShaderProfile::kIID, profile.putVoid());
        for (uint32_t variable : {HV::kVarShadowsEnabled, HV::kVarShadowMode1, HV::kVarShadowMode2})
            profile->addVariable(variable, "", false);
    }
    return profile.get();
}

} // namespace RenderTest
