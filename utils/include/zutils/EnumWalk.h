// Walking an enumerator one item at a time, from its cursor on to the end.
//
//     ZUtils::forEachItem(phases.get(), [&](uint32_t phase) { queue(phase); });
//     ZUtils::forEachOffering<ZShell::Attribute>(all.get(), [&](ZShell::Attribute* attribute) {
//         return attribute->getId() != wanted;                // false stops the walk
//     });
//     std::vector<std::string> names = ZUtils::textsOf(collector.get());
//     ZUtils::forEachPair(extensions.get(), mimeTypes.get(), [&](const char* extension, const char* type) { ... });
//
// A walk does not reset the cursor (call reset first to start over) and does nothing
// for a null enumerator. A visit that returns a bool stops the walk when it returns
// false. Components are lent to the visit: the walk releases the reference each one
// was handed out with once the visit is done.
#pragma once

#include <stdint.h>

#include <string>
#include <type_traits>
#include <vector>

#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"

namespace ZUtils {

namespace EnumWalkDetail {

// Visits one item (or one of each list); false when the visit asks to stop.
template <class Visit, class... T>
bool visitGoesOn(Visit& visit, T... items)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, T...>, bool>) {
        return visit(items...);
    } else {
        visit(items...);
        return true;
    }
}

} // namespace EnumWalkDetail

// Calls visit(item) with each item in turn.
template <class T, class Enum, class Visit>
void forEachItem(EnumBase<T, Enum>* items, Visit visit)
{
    T item{};
    uint32_t fetched = 0;
    while (items && items->next(1, &item, &fetched) == kSuccess && fetched == 1) {
        if constexpr (std::is_same_v<T, Unknown*>) {
            Ptr<Unknown> held;
            held.attach(item);
            if (!EnumWalkDetail::visitGoesOn(visit, item))
                return;
        } else if (!EnumWalkDetail::visitGoesOn(visit, item)) {
            return;
        }
    }
}

// Calls visit(a, b) with the items of two enumerators side by side (two columns of
// one table), until either ends. Components are not walked this way.
template <class T, class EnumT, class U, class EnumU, class Visit>
void forEachPair(EnumBase<T, EnumT>* first, EnumBase<U, EnumU>* second, Visit visit)
{
    static_assert(!std::is_same_v<T, Unknown*> && !std::is_same_v<U, Unknown*>, "pairs are of values and texts");
    T a{};
    U b{};
    uint32_t fetched = 0;
    while (first && second && first->next(1, &a, &fetched) == kSuccess && fetched == 1 &&
           second->next(1, &b, &fetched) == kSuccess && fetched == 1) {
        if (!EnumWalkDetail::visitGoesOn(visit, a, b))
            return;
    }
}

// Calls visit(object) with each component that offers interface I, as an I*; the
// others are passed over.
template <class I, class Visit>
void forEachOffering(EnumUnknown* items, Visit visit)
{
    forEachItem(items, [&](Unknown* item) {
        Ptr<I> offered;
        if (!item || failed(offered.query(item)))
            return true;
        return EnumWalkDetail::visitGoesOn(visit, offered.get());
    });
}

// The items, in order (values: for texts see textsOf, for components objectsOf).
template <class T, class Enum>
std::vector<T> itemsOf(EnumBase<T, Enum>* items)
{
    static_assert(!std::is_pointer_v<T>, "texts and components are collected by textsOf and objectsOf");
    std::vector<T> all;
    forEachItem(items, [&](const T& item) { all.push_back(item); });
    return all;
}

// The texts, copied, in order.
inline std::vector<std::string> textsOf(EnumString* items)
{
    std::vector<std::string> all;
    forEachItem(items, [&](const char* text) { all.push_back(text ? text : ""); });
    return all;
}

// The components that offer interface I, in order, each held.
template <class I>
std::vector<Ptr<I>> objectsOf(EnumUnknown* items)
{
    std::vector<Ptr<I>> all;
    forEachOffering<I>(items, [&](I* object) { all.push_back(Ptr<I>(object)); });
    return all;
}

} // namespace ZUtils
