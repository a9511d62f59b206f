#pragma once

namespace kest {

class CMapCollectionFrame;

enum class SearchOutcome { kFailed, kNothingFound, kFound };

/// Logs on, searches the frame's area for what its current options and the account's rights allow,
/// and logs off. The results go into the collection, whose views the caller updates. A failure has
/// been reported, unless the user cancelled, and leaves no results behind.
SearchOutcome SearchSheetmart(CMapCollectionFrame& frame);

}  // namespace kest
