#pragma once

namespace kest {

class CUpdateHost;

/// Looks for an update on the web server and talks the user through downloading it, all before it
/// returns. True when the package is in the data folder and the user wants to restart now.
bool RunUpdateFileCheck(CUpdateHost& host, bool automatic);

}  // namespace kest
