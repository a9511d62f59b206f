#pragma once

#include "gpxexchange/odb_exception.h"

namespace kest::tracklane {

/// A number of degrees that must lie in a range, ends included.
class hlvCRuzGeoCoordinate {
public:
    /// Not valid yet.
    hlvCRuzGeoCoordinate(double minimum, double maximum) : m_minimum(minimum), m_maximum(maximum) {}
    /// Takes the value untested, for what the database holds already.
    hlvCRuzGeoCoordinate(double minimum, double maximum, double value)
        : m_value(value), m_valid(true), m_minimum(minimum), m_maximum(maximum) {}

    /// Both throw, and change nothing, for a value outside the range. Text that does not start with
    /// a number reads as 0.
    void Set(double value) {
        Require(Accepts(value));
        m_value = value;
        m_valid = true;
    }
    void SetFromText(const char16_t* text) {
        Require(text != nullptr);
        Set(TextToDouble(text));
    }

    /// False for NaN too.
    bool Accepts(double value) const { return value >= m_minimum && value <= m_maximum; }
    double GetValue() const { return m_value; }
    bool IsValid() const { return m_valid; }
    bool Equals(double value) const { return m_value == value; }
    bool NotEquals(double value) const { return !Equals(value); }
    /// `format` is a printf format for one double.
    hlvstring_t Format(const char16_t* format) const {
        return Widen(StringPrintf(Utf16ToCp1252(format).c_str(), m_value));
    }

private:
    double m_value = 0;
    bool m_valid = false;
    double m_minimum;
    double m_maximum;
};

template <int Limit>
class SymmetricCoordinate : public hlvCRuzGeoCoordinate {
public:
    SymmetricCoordinate() : hlvCRuzGeoCoordinate(-Limit, Limit) {}
    explicit SymmetricCoordinate(double value) : hlvCRuzGeoCoordinate(-Limit, Limit, value) {}
    explicit SymmetricCoordinate(const char16_t* text) : SymmetricCoordinate() {
        SetFromText(text);
    }
};

using hlvCRuzLatitude = SymmetricCoordinate<90>;
using hlvCRuzLongitude = SymmetricCoordinate<180>;

}  // namespace kest::tracklane
