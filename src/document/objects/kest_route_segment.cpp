/*
 * Packs a run of points into a start, an end and one byte per step. The codes describe the way
 * from start to end, whichever end grew, while the array may lie in either order so that adding
 * and removing happen at its back. AddCode keeps a new end exactly as given, even where inexact
 * steps do not quite reach it.
 */
#include "document/objects/kest_route_segment.h"

#include <algorithm>
#include <utility>

namespace kest {
namespace {

constexpr int kMostSteps = 7;

// Two's complement of the low four bits: 0xD gives 5 - 8 = -3. Higher bits are ignored, so
// FromCode can pass the whole byte.
int SignedNibble(int bits) { return (bits & 0x7) - (bits & 0x8); }

}  // namespace

RouteStep RouteStep::FromCode(uint8_t code) {
    return {SignedNibble(code >> 4), SignedNibble(code)};
}

uint8_t RouteStep::ToCode() const { return static_cast<uint8_t>((x & 0x0F) << 4 | (y & 0x0F)); }

CKestRouteSegment::CKestRouteSegment(CGeoPoint start, int stepX, int stepY)
    : m_nStepX(std::max(stepX, 1)),
      m_nStepY(std::max(stepY, 1)),
      m_ptStart(start),
      m_ptEnd(start) {}

bool CKestRouteSegment::AppendPoint(CGeoPoint point, bool allowInexact) {
    return AddCode(point, allowInexact, false);
}

bool CKestRouteSegment::PrependPoint(CGeoPoint point, bool allowInexact) {
    return AddCode(point, allowInexact, true);
}

bool CKestRouteSegment::AddCode(CGeoPoint point, bool allowInexact, bool atStart) {
    const int64_t dx = atStart ? m_ptStart.DeltaX(point) : point.DeltaX(m_ptEnd);
    const int64_t dy = atStart ? m_ptStart.DeltaY(point) : point.DeltaY(m_ptEnd);
    const int64_t x = dx / m_nStepX;
    const int64_t y = dy / m_nStepY;
    // Files negate the y count, so -8 has no place there.
    if (x < -kMostSteps - 1 || x > kMostSteps || std::abs(y) > kMostSteps) return false;
    if (!allowInexact && (dx % m_nStepX != 0 || dy % m_nStepY != 0)) return false;
    // With inexact points, a move of less than one step on both axes also ends here. The end stays
    // put, so small moves add up: with steps of 100, 60 adds nothing, and 120 then counts as one
    // step.
    if (x == 0 && y == 0) return true;

    OrderCodes(atStart);
    m_arCodes.push_back(RouteStep{static_cast<int>(x), static_cast<int>(y)}.ToCode());
    (atStart ? m_ptStart : m_ptEnd) = point;
    return true;
}

void CKestRouteSegment::AppendStep(RouteStep step) {
    OrderCodes(false);
    m_arCodes.push_back(step.ToCode());
    m_ptEnd = Move(m_ptEnd, step);
}

CGeoPoint CKestRouteSegment::RemoveFirstStep() {
    return m_ptStart = Move(m_ptStart, PopCode(true));
}

CGeoPoint CKestRouteSegment::RemoveLastStep() { return m_ptEnd = Move(m_ptEnd, -PopCode(false)); }

RouteStep CKestRouteSegment::PopCode(bool atStart) {
    if (m_arCodes.empty()) return {};
    OrderCodes(atStart);
    const RouteStep step = RouteStep::FromCode(m_arCodes.back());
    m_arCodes.pop_back();
    return step;
}

void CKestRouteSegment::OrderCodes(bool reversed) {
    // The array is turned round only when work moves to the other end, so a series of changes at
    // one end stays cheap.
    if (std::exchange(m_bCodesReversed, reversed) != reversed) std::ranges::reverse(m_arCodes);
}

RouteStep CKestRouteSegment::GetStep(int index) const {
    return RouteStep::FromCode(m_arCodes[m_bCodesReversed ? GetStepCount() - 1 - index : index]);
}

CGeoPoint CKestRouteSegment::Move(CGeoPoint point, RouteStep step) const {
    return {point.x + int64_t{step.x} * m_nStepX, point.y + int64_t{step.y} * m_nStepY};
}

}  // namespace kest
