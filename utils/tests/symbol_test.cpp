// Symbols: reserved and dynamic identifiers, conflicting bindings, and providers
// found at start, installed later, and installed while a registry is read.
#include <gtest/gtest.h>

#include <string.h>

#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"

#include "LogTestSupport.h"
#include "SymbolManagerImpl.h"

namespace {

using ZUtils::FactoryManagerListener;
using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::SymbolManager;

// Binds the identifiers of its table; counts how often it was asked.
template <int Tag>
class TableProvider : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    struct Binding {
        const char* text;
        uint32_t id;
    };

    // The results of map are ignored: a refused binding neither stops the ones after it nor
    // changes the success reported to the manager.
    Result addSymbols(SymbolManager* manager) override
    {
        ++asked;
        for (const Binding& binding : table)
            manager->map(binding.text, binding.id);
        return ZUtils::kSuccess;
    }

    // Static because the factory creates the provider and the tests hold no pointer to it. Each
    // Tag is a class of its own and so has a separate count.
    static inline int asked = 0;
    // There is no general definition, so each Tag in use needs its own specialisation with exactly
    // two bindings.
    static const Binding table[2];
};

// Installed with the test program: every new manager finds it at start. It also
// binds an identifier in the dynamic range, which intern then skips.
using StaticProvider = TableProvider<0>;
template <>
const StaticProvider::Binding StaticProvider::table[2] = {{"Test::Alpha", 0x7E000001}, {"Test::Reserved", 0x80000002}};
// Being at namespace scope, this registration lasts for the whole program, unlike those that the
// tests below declare inside a block.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<StaticProvider>> sStaticProvider(
    ZUtils::UUID::literal("{0D6D9E61-0B33-4F0C-9A52-3C5B8D1E2F01}"), "Test::CStaticSymbols", "");

// Installed by a test; repeats one of the static provider's bindings.
using LateProvider = TableProvider<1>;
template <>
const LateProvider::Binding LateProvider::table[2] = {{"Test::Late", 0x7E000020}, {"Test::Alpha", 0x7E000001}};
constexpr ZUtils::UUID kLateProviderClass = ZUtils::UUID::literal("{0D6D9E61-0B33-4F0C-9A52-3C5B8D1E2F02}");

// Installed by a test while a registry is being read.
using RegistryProvider = TableProvider<2>;
template <>
const RegistryProvider::Binding RegistryProvider::table[2] = {{"Test::FromRegistry", 0x7E000010},
                                                              {"Test::Registered", 0x7E000011}};
constexpr ZUtils::UUID kRegistryProviderClass = ZUtils::UUID::literal("{0D6D9E61-0B33-4F0C-9A52-3C5B8D1E2F03}");

// A manager of the test's own, so that its dynamic identifiers start afresh.
Ptr<ZUtils::SymbolManagerImpl> freshManager()
{
    return ZUtils::make<ZUtils::SymbolManagerImpl>();
}

TEST(Symbols, ReservedSymbolsAndUnknowns)
{
    Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
    // Zero is both the identifier of this reserved symbol and the answer for an unknown text, as
    // the lookups further down show. Use isMapped to learn whether an identifier is bound.
    EXPECT_EQ(symbols->lookup("ZUtils::SymbolInvalid"), 0u);
    EXPECT_EQ(symbols->lookup("ZUtils::SymbolDynamic"), 0x80000000u);
    EXPECT_STREQ(symbols->name(0), "ZUtils::SymbolInvalid");
    EXPECT_TRUE(symbols->isMapped(0x80000000u));
    EXPECT_STREQ(symbols->name(0x12345), "<unknown>");
    // The length is that of the placeholder "<unknown>", nine characters, so name and nameLength
    // agree for unbound identifiers too.
    EXPECT_EQ(symbols->nameLength(0x12345), 9u);
    EXPECT_EQ(symbols->lookup("Test::NeverBound"), 0u);
    // A null text is treated as an unknown one.
    EXPECT_EQ(symbols->lookup(nullptr), 0u);
    EXPECT_FALSE(symbols->isMapped(0x12345));
}

TEST(Symbols, ProvidersFoundAtStartBindTheirBlocks)
{
    // The count is shared by every manager made in this process, so only its increase is checked:
    // one new manager asks exactly once.
    int askedBefore = StaticProvider::asked;
    Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
    EXPECT_EQ(StaticProvider::asked, askedBefore + 1);
    EXPECT_EQ(symbols->lookup("Test::Alpha"), 0x7E000001u);
    EXPECT_STREQ(symbols->name(0x80000002), "Test::Reserved");
    EXPECT_EQ(symbols->nameLength(0x80000002), strlen("Test::Reserved"));
}

TEST(Symbols, InternGivesDynamicIdentifiersFrom0x80000001)
{
    Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
    uint32_t first = symbols->intern("diffuseColour");
    EXPECT_EQ(first, 0x80000001u);
    EXPECT_EQ(symbols->intern("specularColour"), 0x80000003u); // 0x80000002 is a provider's
    EXPECT_EQ(symbols->intern("ambientColour"), 0x80000004u);
    // Interning a known text returns its identifier and uses up no new one.
    EXPECT_EQ(symbols->intern("diffuseColour"), first);
    EXPECT_EQ(symbols->lookup("specularColour"), 0x80000003u);
    EXPECT_STREQ(symbols->name(first), "diffuseColour");
    // This takes no dynamic number either. With 0x80000001, 3 and 4 given out and 2 bound by the
    // provider, the next free one is 0x80000005, which createUnique gets below.
    EXPECT_EQ(symbols->intern("Test::Alpha"), 0x7E000001u); // a provider's binding stays

    uint32_t unique = symbols->createUnique();
    EXPECT_EQ(unique, 0x80000005u);
    // A unique symbol is named by the text form of a UUID, so the name has that length and can be
    // decoded again.
    EXPECT_EQ(symbols->nameLength(unique), ZUtils::UUID::kTextLength);
    ZUtils::UUID parsed;
    EXPECT_EQ(parsed.decode(symbols->name(unique)), ZUtils::kSuccess);
}

TEST(Symbols, ProviderInstalledLaterIsAskedAtOnce)
{
    // The manager has to exist before the registration below; one made afterwards would find the
    // provider at its start and prove nothing about late installation.
    Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
    int askedBefore = LateProvider::asked;
    Ptr<RecordingLogger> logger = RecordingLogger::make();
    // The manager reports refused bindings at error level, so a recorder for that level shows
    // whether the repeated pair was taken for a conflict.
    ZUtils::CLog::theLog()->setLogger(ZUtils::kLogError, logger.get());
    {
        ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LateProvider>> late(kLateProviderClass,
                                                                                           "Test::CLateSymbols", "");
        // A lower bound, so that the check also holds when another manager in the process asks the
        // provider too.
        EXPECT_GE(LateProvider::asked, askedBefore + 1);
        EXPECT_STREQ(symbols->name(0x7E000020), "Test::Late");
    }
    // The log is shared by the process, so the recorder is taken out before the test lets go of
    // it.
    ZUtils::CLog::theLog()->setLogger(ZUtils::kLogError, nullptr);
    // Repeating a binding that exists ("Test::Alpha") is accepted silently.
    EXPECT_TRUE(logger->messages.empty());
}

TEST(Symbols, ProviderInstalledWhileARegistryIsReadWaitsForTheEnd)
{
    // The first round ends the wait by closing the outer registry, the second by a lookup while
    // that registry is still open.
    for (bool endReading : {true, false}) {
        Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
        // The test plays the part of the factory manager and announces the registries itself
        // through the listener interface.
        FactoryManagerListener* listener = symbols.get();
        listener->registryChanged("test.zcom", FactoryManagerListener::RegistryLoading);
        // Two registries are now open, one inside the other, so the manager has to see two
        // RegistryLoaded calls before the wait is over.
        listener->registryChanged("nested.zcom", FactoryManagerListener::RegistryLoading);
        // Registered only after the loading calls, otherwise the manager would ask at once. It is
        // declared inside the loop because the second round's new manager must not find the
        // provider at its start.
        ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RegistryProvider>> provider(
            kRegistryProviderClass, "Test::CRegistrySymbols", "");
        EXPECT_FALSE(symbols->isMapped(0x7E000010));
        listener->registryChanged("nested.zcom", FactoryManagerListener::RegistryLoaded);
        EXPECT_FALSE(symbols->isMapped(0x7E000010)); // still inside the outer registry
        if (endReading) {
            listener->registryChanged("test.zcom", FactoryManagerListener::RegistryLoaded);
            EXPECT_TRUE(symbols->isMapped(0x7E000010));
        } else {
            // A lookup in between asks the pending providers first.
            EXPECT_EQ(symbols->lookup("Test::FromRegistry"), 0x7E000010u);
            // Closes the registry that is still open, so each loading call has its counterpart;
            // the bindings were already made by the lookup.
            listener->registryChanged("test.zcom", FactoryManagerListener::RegistryLoaded);
        }
    }
}

TEST_F(LogTest, ConflictingBindingsAreRefusedAndLogged)
{
    Ptr<ZUtils::SymbolManagerImpl> symbols = freshManager();
    Ptr<RecordingLogger> logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());
    // On success map returns the identifier, and a refusal gives 0. Repeating the same pair is a
    // success and logs nothing.
    EXPECT_EQ(symbols->map("A", 5), 5u);
    EXPECT_EQ(symbols->map("A", 5), 5u);
    EXPECT_TRUE(logger->messages.empty());
    // The two ways to conflict: here identifier 5 already has another text, on the next line text
    // "A" already has another identifier. Each refusal logs one message.
    EXPECT_EQ(symbols->map("B", 5), 0u);
    EXPECT_EQ(symbols->map("A", 6), 0u);
    // An assertion, because the lines below index into the messages.
    ASSERT_EQ(logger->messages.size(), 2u);
    EXPECT_EQ(logger->messages[0].level, ZUtils::kLogError);
    EXPECT_STREQ(log->getCategoryName(logger->messages[0].category), "symbols");
    EXPECT_EQ(logger->messages[0].text, "Cannot map B to 0x00000005 as the symbol has already been mapped to A");
    EXPECT_EQ(logger->messages[1].text,
              "Cannot map A to 0x00000006 as the string has already been mapped to 0x00000005");
    // The first binding survives both refusals, and no half of a refused pair is kept: 6 stays
    // unbound and "B" unknown.
    EXPECT_STREQ(symbols->name(5), "A");
    EXPECT_FALSE(symbols->isMapped(6));
    EXPECT_EQ(symbols->lookup("B"), 0u);
}

TEST(Symbols, TheProcessWideManagerIsASingleton)
{
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(symbols);
    ZUtils::CSymbolManager again;
    EXPECT_EQ(again.get(), symbols.get());
    uint32_t id = symbols->intern("Test::ProcessWide");
    // Only the range is checked, since other users of the shared manager may have taken dynamic
    // identifiers before.
    EXPECT_GT(id, 0x80000000u);
    EXPECT_EQ(again->lookup("Test::ProcessWide"), id);
    EXPECT_EQ(symbols->lookup("Test::Alpha"), 0x7E000001u);
    Ptr<FactoryManagerListener> listener;
    // The shared manager also answers for the listener interface, the one through which registry
    // loading is announced in the test above.
    EXPECT_EQ(listener.query(symbols.get()), ZUtils::kSuccess);
}

} // namespace
