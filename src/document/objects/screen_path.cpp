/*
 * Draws a line object's pieces and answers whether a click hits them. Pieces are built first, by
 * BeginPiece and then LineTo; Draw strokes them as they are, while BuildHitRegion lays corridors
 * over them for HitTest to search. The corridors do not follow when a piece grows, so
 * BuildHitRegion has to run again after the pieces change.
 */
#include "document/objects/screen_path.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "document/document_hosts.h"
#include "document/objects/painter_state.h"
#include "document/styles/line_styles.h"
#include "geo/distance.h"

namespace kest {
namespace {

constexpr int kSmallestReach = 7;
constexpr qreal kDotLength = 3;

QPoint Offset(double angle, int length) {
    return {static_cast<int>(length * std::cos(angle)), static_cast<int>(length * std::sin(angle))};
}

/// Positive when `point` lies on one side of the line, negative on the other.
double SideOf(QPointF from, QPointF to, QPointF point) {
    const QPointF along = to - from;
    const QPointF across = point - from;
    return along.x() * across.y() - along.y() * across.x();
}

}  // namespace

CCorridor::CCorridor(QPoint from, QPoint to, int reach) {
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPoint along = Offset(angle, reach);
    const QPoint across(-along.y(), along.x());
    // The corners run in one turning sense, so inner points give SideOf no negative value. From
    // (0, 0) to (10, 0) with reach 7 they are (-7, -7), (17, -7), (17, 7) and (-7, 7).
    m_corners = {from - along - across, to + along - across, to + along + across,
                 from - along + across};
}

bool CCorridor::Contains(QPoint pixel) const {
    for (size_t i = 0; i < m_corners.size(); ++i) {
        if (SideOf(m_corners[i], m_corners[(i + 1) % m_corners.size()], pixel) < 0) return false;
    }
    return true;
}

QPoint BarbEnd(QPoint tip, double angle) {
    constexpr double kBarbLength = 10;
    return {FloorToInt(tip.x() + 0.5 + kBarbLength * std::cos(angle)),
            FloorToInt(tip.y() + 0.5 + kBarbLength * std::sin(angle))};
}

void CScreenPath::Clear() {
    m_pieces.clear();
    m_rgnHit.clear();
}

// Each piece starts with one pixel, which LayCorridors relies on when it takes the front.
void CScreenPath::BeginPiece(QPoint pixel) { m_pieces.emplace_back().append(pixel); }

void CScreenPath::Draw(QPainter& painter, QPoint origin, const CKestLineStyle& style,
                       double zoom) const {
    const int width = std::max(RoundToInt(style.m_nWidth * zoom), 1);
    const bool dotted = style.m_nLineFlags & CKestLineStyle::kDotted;
    QPen pen(ColorFromRef(style.m_crColor), dotted ? 1 : width, Qt::SolidLine,
             dotted ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths count in pen widths, so the width of 1 gives dots and gaps of 3 units, and flat
    // caps leave the gaps open.
    if (dotted) pen.setDashPattern({kDotLength, kDotLength});

    // A wide dotted line is four thin ones side by side, which keeps its dots short.
    constexpr std::array<QPoint, 4> kCopies{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (const QPoint copy : std::span(kCopies).first(dotted && width > 1 ? kCopies.size() : 1)) {
        const PainterAt at(painter, origin + copy);
        painter.setPen(pen);
        for (const QPolygon& piece : m_pieces) painter.drawPolyline(piece);
    }
}

bool CScreenPath::BuildHitRegion(int penWidth) {
    // Doubling ends once the count fits or no inner corridor is left. The end segments of pieces
    // stay at any reach, so a path of many short pieces can remain above kMaxCorridors.
    int reach = std::max(penWidth, kSmallestReach);
    while (LayCorridors(reach) && m_rgnHit.size() > kMaxCorridors) reach *= 2;
    return !m_rgnHit.empty();
}

bool CScreenPath::LayCorridors(int reach) {
    m_rgnHit.clear();
    bool innerCorridors = false;
    for (const QPolygon& piece : m_pieces) {
        QPoint covered = piece.front();
        for (qsizetype i = 1; i < piece.size(); ++i) {
            if (piece[i - 1] == piece[i]) continue;
            const bool inner = i > 1 && i + 1 < piece.size();
            // At reach 7 an inner segment that ends within 5 pixels of the last covered point gets
            // no corridor; the corridors beside it reach beyond their own ends.
            if (inner && GetPointDistance(covered, piece[i]) <= reach - 2) continue;
            m_rgnHit.emplace_back(piece[i - 1], piece[i], reach);
            covered = piece[i];
            innerCorridors |= inner;
        }
    }
    return innerCorridors;
}

bool CScreenPath::HitTest(QPoint pixel) const {
    return std::ranges::any_of(m_rgnHit, [&](const auto& each) { return each.Contains(pixel); });
}

bool CScreenPath::HitTest(CGeoPoint point) const {
    const CViewGeometry* view = GetMapGeometry();
    return view && HitTest(view->GeoToImage(point));
}

}  // namespace kest
