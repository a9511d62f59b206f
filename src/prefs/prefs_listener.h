#pragma once

namespace kest {

class CKestPrefs;

/// An object that keeps part of its state in the preferences. Both calls only read or write fields;
/// they do not add or remove listeners.
class CPrefsListener {
public:
    /// Takes the object's state from `prefs`, after they were loaded.
    virtual void ReadPrefs(CKestPrefs* prefs) = 0;
    /// Puts the object's state into `prefs`, before they are saved.
    virtual void WritePrefs(CKestPrefs* prefs) = 0;

protected:
    ~CPrefsListener() = default;
};

}  // namespace kest
