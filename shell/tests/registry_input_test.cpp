// Component registry files as command-line inputs: the registrar, and the handler
// that the URI manager makes for a ".zcom" file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "zio/Media.h"
#include "zio/URIManager.h"
#include "zshell/Application.h"
#include "zutils/Collectors.h"

namespace {

TEST(RegistryInput, ProviderOffersTheLoaderForApplicationArguments)
{
    ZUtils::Ptr<ZIO::MediaHandlerRegistrar> provider(ZShell::kZComProviderClass);
    ASSERT_TRUE(provider);
    ZUtils::UUIDCollector* classes = nullptr;
    ZUtils::StringCollector* types = nullptr;
    EXPECT_EQ(provider->getMediaHandlers(ZIO::MediaHandler::kIID, &classes, &types), ZUtils::kFailure);
    EXPECT_EQ(classes, nullptr);
    EXPECT_EQ(types, nullptr);

    ASSERT_EQ(provider->getMediaHandlers(ZShell::ApplicationArgument::kIID, &classes, &types), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UUIDCollector> classList;
    ZUtils::Ptr<ZUtils::StringCollector> typeList;
    classList.attach(classes);
    typeList.attach(types);
    EXPECT_EQ(classList->remaining(), 1u);
    EXPECT_EQ(typeList->remaining(), 1u);
    ZUtils::UUID clsid;
    const char* type = nullptr;
    classList->next(1, &clsid, nullptr);
    typeList->next(1, &type, nullptr);
    EXPECT_EQ(clsid, ZShell::kZComLoaderClass);
    EXPECT_STREQ(type, "application/x-zcom-registry");
}

TEST(RegistryInput, LoaderLoadsTheRegistryOnce)
{
    std::string path = std::string(getenv("Z_TEST_BIN_DIR")) + "/zshelltest.zcom";
    ZIO::CURIManager uris;
    ASSERT_TRUE(uris);
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
    ASSERT_TRUE(media->exists());

    // The URI manager finds the handler by the file's MIME type.
    ZUtils::Ptr<ZShell::ApplicationArgument> input;
    ASSERT_EQ(uris->createMediaHandler(media.get(), ZShell::ApplicationArgument::kIID, input.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    ASSERT_EQ(handler.query(input.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> held;
    handler->getMediaObject(held.put());
    EXPECT_EQ(held.get(), media.get());
    EXPECT_FALSE(input->needsNoMode());

    EXPECT_EQ(input->apply(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(input->apply(nullptr), ZUtils::kRegistryAlreadyLoaded);
    ZUtils::Ptr<ZShell::ApplicationMode> mode(ZUtils::UUID::literal("{6F1C2A4E-3B5D-4E8F-9A01-2C3D4E5F6A7B}"));
    ASSERT_TRUE(mode) << "the registry's class is known and its library loads";
    EXPECT_STREQ(mode->name(), "shelltest");

    ZUtils::Ptr<ZShell::ApplicationArgument> empty(ZShell::kZComLoaderClass);
    EXPECT_EQ(empty->apply(nullptr), ZUtils::kFailure) << "without a media object";
}

} // namespace
