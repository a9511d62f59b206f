#include "core/x_rect.h"

#include <algorithm>
#include <utility>

namespace kest {
namespace {

bool StoreUnlessEmpty(XRect& target, XRect result) {
    target = result.IsRectEmpty() ? XRect{} : result;
    return !target.IsRectEmpty();
}

}  // namespace

void XRect::NormalizeRect() {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}

void XRect::InflateRect(const XRect& amounts) {
    NormalizeRect();
    *this = {left - amounts.left, top - amounts.top, right + amounts.right,
             bottom + amounts.bottom};
}

void XRect::DeflateRect(const XRect& amounts) {
    InflateRect(-amounts.left, -amounts.top, -amounts.right, -amounts.bottom);
}

bool XUnionRect(XRect& target, XRect& first, XRect& second) {
    first.NormalizeRect();
    second.NormalizeRect();
    if (first.IsRectEmpty()) return StoreUnlessEmpty(target, second);
    if (second.IsRectEmpty()) return StoreUnlessEmpty(target, first);
    return StoreUnlessEmpty(
        target, {std::min(first.left, second.left), std::min(first.top, second.top),
                 std::max(first.right, second.right), std::max(first.bottom, second.bottom)});
}

bool XIntersectRect(XRect& target, XRect& first, XRect& second) {
    first.NormalizeRect();
    second.NormalizeRect();
    return StoreUnlessEmpty(
        target, {std::max(first.left, second.left), std::max(first.top, second.top),
                 std::min(first.right, second.right), std::min(first.bottom, second.bottom)});
}

}  // namespace kest
