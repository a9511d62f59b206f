#include "support/decimal_comma.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/base/process.h"

namespace kest::test {
namespace {

constexpr char kLocaleName[] = "decimal-comma";
constexpr Milliseconds kCompileLimit{30'000};

// Only the numbers are defined; the compiler warns about the other categories and says so in
// its exit status, so the result is judged by whether the locale can be set.
constexpr std::string_view kDefinition =
    "LC_NUMERIC\n"
    "decimal_point \",\"\n"
    "thousands_sep \".\"\n"
    "grouping 3;3\n"
    "END LC_NUMERIC\n";

}  // namespace

DecimalCommaLocale::DecimalCommaLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr)) {
    const Path definition = m_folder.Write("definition", kDefinition);
    ChildProcess compiler;
    if (compiler.Start("/usr/bin/localedef",
                       {"-c", "-i", definition.string(), (m_folder / kLocaleName).string()}))
        compiler.Wait(kCompileLimit);
    m_searchPath.emplace("LOCPATH", m_folder.Root());
    if (!std::setlocale(LC_NUMERIC, kLocaleName) || *std::localeconv()->decimal_point != ',')
        ADD_FAILURE() << "no locale with a decimal comma could be made";
}

DecimalCommaLocale::~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

}  // namespace kest::test
