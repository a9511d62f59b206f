#pragma once

#include <array>

namespace kest {

/// The transverse Mercator of one ellipsoid, unscaled, in Krüger's series to the fourth power of
/// the third flattening (C. F. F. Karney, "Transverse Mercator with an accuracy of a few
/// nanometers", J. Geodesy 85, 2011). Within a few micrometres across a UTM zone and the zones
/// beside it.
class CTransverseMercator {
public:
    /// `a` is the semi-major axis in metres, `f` the flattening.
    CTransverseMercator(double a, double f);

    /// Metres north of the equator and east of the central meridian; or, for Inverse, radians.
    struct Plane {
        double north = 0;
        double east = 0;
    };
    struct Geographic {
        double latitude = 0;   ///< Radians.
        double longitude = 0;  ///< Radians east of the central meridian.
    };

    /// `point` lies within 90 degrees of the central meridian and not on a pole.
    Plane Forward(Geographic point) const;
    Geographic Inverse(Plane plane) const;

private:
    static constexpr int kOrder = 4;
    using Series = std::array<double, kOrder>;

    struct SineCosine {
        double sin;
        double cos;
    };

    SineCosine ConformalLatitude(double latitude) const;
    double ConformalTangent(double tangent) const;
    double GeographicTangent(double conformalTangent) const;

    double m_e2;  ///< First eccentricity, squared.
    double m_e;   ///< First eccentricity.
    double
        m_rectifying;  ///< The radius of the sphere whose meridian is as long as the ellipsoid's.
    Series m_forward;  ///< Krüger's alpha.
    Series m_inverse;  ///< Krüger's beta.
    Series m_toConformal;
};

}  // namespace kest
