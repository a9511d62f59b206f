#pragma once

#include <cstdint>
#include <vector>

#include "geo/geo_point.h"

namespace kest {

/// A move by a few of a segment's step sizes, east and south positive. Each count is -8 to 7.
struct RouteStep {
    int x = 0;
    int y = 0;

    /// A code holds x in its high nibble and y in its low one.
    static RouteStep FromCode(uint8_t code);
    uint8_t ToCode() const;
    RouteStep operator-() const { return {-x, -y}; }
};

/// A run of a freehand route's points: a start point, then one byte for each further point.
class CKestRouteSegment {
public:
    /// Step sizes are in the units of CGeoPoint; one below 1 counts as 1.
    CKestRouteSegment(CGeoPoint start, int stepX, int stepY);

    /// False when `point` is too far from that end for one step or, unless `allowInexact`, no
    /// whole number of step sizes away. A point at the end itself fits and adds nothing.
    bool AppendPoint(CGeoPoint point, bool allowInexact);
    bool PrependPoint(CGeoPoint point, bool allowInexact);
    /// Moves the end on by a step that is not zero.
    void AppendStep(RouteStep step);

    /// Each returns the new start or end. A lone point stays.
    CGeoPoint RemoveFirstStep();
    CGeoPoint RemoveLastStep();

    CGeoPoint GetStart() const { return m_ptStart; }
    CGeoPoint GetEnd() const { return m_ptEnd; }
    int GetStepX() const { return m_nStepX; }
    int GetStepY() const { return m_nStepY; }
    int GetStepCount() const { return static_cast<int>(m_arCodes.size()); }
    /// The step from point `index` to the next, counted from the start.
    RouteStep GetStep(int index) const;
    CGeoPoint Move(CGeoPoint point, RouteStep step) const;

private:
    bool AddCode(CGeoPoint point, bool allowInexact, bool atStart);
    RouteStep PopCode(bool atStart);
    /// Orders the codes so that the end being worked on lies at the back of the array.
    void OrderCodes(bool reversed);

    int m_nStepX;
    int m_nStepY;
    std::vector<uint8_t> m_arCodes;
    CGeoPoint m_ptStart;
    CGeoPoint m_ptEnd;
    bool m_bCodesReversed = false;
};

}  // namespace kest
