#pragma once

#include <QLocale>

#include "support/decimal_comma.h"

namespace kest::test {

/// Numbers as a German desktop hands them to a program, until the scope ends: a decimal comma
/// both in the C library and in Qt's default locale.
class GermanNumbers {
public:
    GermanNumbers() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanNumbers() { QLocale::setDefault(m_previous); }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

private:
    QLocale m_previous;
    DecimalCommaLocale m_comma;
};

}  // namespace kest::test
