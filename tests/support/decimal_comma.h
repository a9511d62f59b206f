#pragma once

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kest::test {

/// Puts the process into a numeric locale whose decimal point is a comma, as Qt does for many
/// users, until the scope ends. The locale is compiled into a folder of its own, so the machine
/// needs no locales installed. A locale that cannot be made fails the test.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    TempFolder m_folder;
    std::optional<ScopedEnvironment> m_searchPath;
    std::string m_previous;
};

}  // namespace kest::test
