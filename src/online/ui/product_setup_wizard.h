#pragma once

namespace kest {

class CCatalogHost;
class CCatalogManager;

/// "KEST! Product Setup": the level of update support, the Sheetmart account, and the installed
/// products. Cancelling it leaves the automatic update check off.
void RunProductSetup(CCatalogManager& catalogs, CCatalogHost& host);

}  // namespace kest
