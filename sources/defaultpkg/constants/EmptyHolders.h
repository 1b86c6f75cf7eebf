// The constant holders that have nothing but their guard: their numbers lie beside the code that uses them,
// or in the content.
#pragma once

#include "defaultpkg/base/ClassState.h"

namespace defaultpkg {

struct CActions : ClassState<CActions> {};
struct CBinaryResources : ClassState<CBinaryResources> {};
struct CFeatures : ClassState<CFeatures> {};
struct CItemStatus : ClassState<CItemStatus> {};
struct COutfitData : ClassState<COutfitData> {};
struct CPlatformColors : ClassState<CPlatformColors> {};
struct CShopItemPrices : ClassState<CShopItemPrices> {};

}  // namespace defaultpkg
