#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

namespace kest {

class CKestGpsRoute;

/// Asks for the number of each route of an upload, proposing the first free one after the last.
/// A number that the receiver holds is taken only after the user agreed to replace that route. One
/// that an earlier route of the same upload got is never taken again: that route is the user's
/// own, not the receiver's.
class CRouteNumbering {
public:
    struct Choice {
        int number;
        bool dropShortLegs;
    };

    /// What the question offers.
    static constexpr int kHighestNumber = 999;

    /// `held`: the numbers of the routes that the receiver has, where it says. Proposals go up to
    /// `highest`, the receiver's number of routes.
    explicit CRouteNumbering(std::set<int> held = {}, int highest = kHighestNumber)
        : m_held(std::move(held)), m_highest(std::clamp(highest, 1, kHighestNumber)) {}

    /// Cancel takes what was proposed. Nothing when the routes of this upload have every number
    /// (see IsFull), or when every other number is the receiver's and the user keeps its route.
    std::optional<Choice> Ask(const CKestGpsRoute& route, bool hasShortLegs = false);
    /// Whether the routes of this upload have every number, so that no other route has room.
    bool IsFull() const { return std::ssize(m_given) >= m_highest; }

private:
    /// The first number from `number` on that neither the receiver nor this upload has.
    std::optional<int> FreeNumberFrom(int number) const;
    /// That, or else the first that only the receiver has.
    std::optional<int> ProposalFrom(int number) const;

    std::set<int> m_held;
    /// To the routes of this upload.
    std::set<int> m_given;
    int m_highest;
    int m_next = 1;
};

}  // namespace kest
