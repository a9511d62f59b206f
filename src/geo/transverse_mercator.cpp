#include "geo/transverse_mercator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kest {
namespace {

using Plane = CTransverseMercator::Plane;

// The series stop at the fourth power of the third flattening n (0.0017 for the earth): the
// terms left out move no point by more than a micrometre (Karney gives them to n^6).

/// Each row holds the coefficients of n, n^2, n^3 and n^4 in one term of a series.
using Polynomials = std::array<std::array<double, 4>, 4>;

constexpr Polynomials kAlpha{{
    {1. / 2, -2. / 3, 5. / 16, 41. / 180},
    {0, 13. / 48, -3. / 5, 557. / 1440},
    {0, 0, 61. / 240, -103. / 140},
    {0, 0, 0, 49561. / 161280},
}};

constexpr Polynomials kBeta{{
    {1. / 2, -2. / 3, 37. / 96, -1. / 360},
    {0, 1. / 48, 1. / 15, -437. / 1440},
    {0, 0, 17. / 480, -37. / 840},
    {0, 0, 0, 4397. / 161280},
}};

// The conformal latitude less the geographic one, as sines of multiples of twice the latitude.
constexpr Polynomials kToConformal{{
    {-2, 2. / 3, 4. / 3, -82. / 45},
    {0, 5. / 3, -16. / 15, -13. / 9},
    {0, 0, -26. / 15, 34. / 21},
    {0, 0, 0, 1237. / 630},
}};

// Newton's method on the tangent of the latitude doubles its digits each step: three steps reach
// the last bit from the first guess, the rest are a margin.
constexpr int kMaxNewtonSteps = 5;
const double kTangentTolerance = std::sqrt(std::numeric_limits<double>::epsilon()) / 10;

double Evaluate(const std::array<double, 4>& coefficients, double n) {
    double sum = 0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) sum = (sum + *c) * n;
    return sum;
}

/// sqrt(1 + x^2), the secant of an angle whose tangent is x. The values here are far from overflow,
/// so std::hypot's care is not needed, and it would cost more than the whole series.
double Secant(double tangent) { return std::sqrt(1 + tangent * tangent); }

/// The sum over j of series[j - 1] sin(2 j phi), by Clenshaw's recurrence.
template <size_t N>
double SumOfSines(const std::array<double, N>& series, double sin2Phi, double cos2Phi) {
    double next = 0;
    double afterNext = 0;
    for (size_t j = N; j-- > 0;) {
        const double current = series[j] + 2 * cos2Phi * next - afterNext;
        afterNext = next;
        next = current;
    }
    return sin2Phi * next;
}

/// A point of the complex plane zeta = xi + i eta, given by the sines and cosines of 2 xi and
/// their hyperbolic kin for 2 eta.
struct DoubleAngles {
    double sinXi, cosXi;
    double sinhEta, coshEta;
};

/// The same for a complex zeta, which needs the sine and cosine of 2 zeta only. Written out in real
/// and imaginary parts: std::complex multiplies with checks for infinities that cost more than the
/// series.
template <size_t N>
Plane SumOfSines(const std::array<double, N>& series, const DoubleAngles& angles) {
    // 2 cos(2 zeta) and sin(2 zeta).
    const double aReal = 2 * angles.cosXi * angles.coshEta;
    const double aImag = -2 * angles.sinXi * angles.sinhEta;
    double nextReal = 0, nextImag = 0;
    double afterReal = 0, afterImag = 0;
    for (size_t j = N; j-- > 0;) {
        const double real = series[j] + aReal * nextReal - aImag * nextImag - afterReal;
        const double imag = aReal * nextImag + aImag * nextReal - afterImag;
        afterReal = nextReal;
        afterImag = nextImag;
        nextReal = real;
        nextImag = imag;
    }
    const double sinReal = angles.sinXi * angles.coshEta;
    const double sinImag = angles.cosXi * angles.sinhEta;
    return {sinReal * nextReal - sinImag * nextImag, sinReal * nextImag + sinImag * nextReal};
}

}  // namespace

CTransverseMercator::CTransverseMercator(double a, double f)
    : m_e2(f * (2 - f)), m_e(std::sqrt(m_e2)) {
    const double n = f / (2 - f);
    const double n2 = n * n;
    m_rectifying = a / (1 + n) * (1 + n2 * (1. / 4 + n2 / 64));
    for (int j = 0; j < kOrder; ++j) {
        m_forward[j] = Evaluate(kAlpha[j], n);
        m_inverse[j] = Evaluate(kBeta[j], n);
        m_toConformal[j] = Evaluate(kToConformal[j], n);
    }
}

double CTransverseMercator::ConformalTangent(double tangent) const {
    const double sigma = std::sinh(m_e * std::atanh(m_e * tangent / Secant(tangent)));
    return tangent * Secant(sigma) - sigma * Secant(tangent);
}

double CTransverseMercator::GeographicTangent(double conformalTangent) const {
    double tangent = conformalTangent / (1 - m_e2);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double guess = ConformalTangent(tangent);
        const double slope =
            (1 - m_e2) * Secant(guess) * Secant(tangent) / (1 + (1 - m_e2) * tangent * tangent);
        const double change = (conformalTangent - guess) / slope;
        tangent += change;
        if (std::abs(change) < kTangentTolerance * std::max(1.0, std::abs(tangent))) break;
    }
    return tangent;
}

CTransverseMercator::SineCosine CTransverseMercator::ConformalLatitude(double latitude) const {
    const double sinPhi = std::sin(latitude);
    const double cosPhi = std::cos(latitude);
    // The conformal latitude lies less than 0.2 degrees from the geographic one, so the sine and
    // cosine of the difference come from the first terms of their series, without a call.
    const double shift =
        SumOfSines(m_toConformal, 2 * sinPhi * cosPhi, cosPhi * cosPhi - sinPhi * sinPhi);
    const double shift2 = shift * shift;
    const double sinShift = shift * (1 - shift2 / 6 * (1 - shift2 / 20));
    const double cosShift = 1 - shift2 / 2 * (1 - shift2 / 12 * (1 - shift2 / 30));
    return {sinPhi * cosShift + cosPhi * sinShift, cosPhi * cosShift - sinPhi * sinShift};
}

Plane CTransverseMercator::Forward(Geographic point) const {
    const SineCosine chi = ConformalLatitude(point.latitude);
    const double cosLongitude = std::cos(point.longitude);
    // The point on the sphere: xi north and eta east, where cosh eta is 1 / radius.
    const double radius =
        std::sqrt(chi.sin * chi.sin + chi.cos * chi.cos * cosLongitude * cosLongitude);
    const double sinXi = chi.sin / radius;
    const double cosXi = chi.cos * cosLongitude / radius;
    const double tanhEta = chi.cos * std::sin(point.longitude);
    const double sinhEta = tanhEta / radius;
    const double coshEta = 1 / radius;
    const Plane sum =
        SumOfSines(m_forward, {2 * sinXi * cosXi, cosXi * cosXi - sinXi * sinXi,
                               2 * sinhEta * coshEta, coshEta * coshEta + sinhEta * sinhEta});
    const double xi = std::atan2(chi.sin, chi.cos * cosLongitude);
    const double eta = std::atanh(tanhEta);
    return {m_rectifying * (xi + sum.north), m_rectifying * (eta + sum.east)};
}

CTransverseMercator::Geographic CTransverseMercator::Inverse(Plane plane) const {
    const double xi = plane.north / m_rectifying;
    const double eta = plane.east / m_rectifying;
    const double grown = std::exp(2 * eta);
    const Plane sum = SumOfSines(m_inverse, {std::sin(2 * xi), std::cos(2 * xi),
                                             (grown - 1 / grown) / 2, (grown + 1 / grown) / 2});
    const double sphereXi = xi - sum.north;
    const double sinhEta = std::sinh(eta - sum.east);
    const double cosXi = std::cos(sphereXi);
    const double conformal = std::sin(sphereXi) / std::sqrt(sinhEta * sinhEta + cosXi * cosXi);
    return {std::atan(GeographicTangent(conformal)), std::atan2(sinhEta, cosXi)};
}

}  // namespace kest
