/*
 * Settles a number for each route of an upload by letting the user confirm or change a proposal.
 * Ask starts after the number it gave last, checks the answer against the numbers given and held,
 * and records it, so each call depends on those before it.
 */
#include "gps/plan/route_numbering.h"

#include "document/objects/kest_gps_route.h"
#include "gps/link/gps_host.h"
#include "gps/link/transfer_support.h"

namespace kest {

std::optional<int> CRouteNumbering::FreeNumberFrom(int number) const {
    for (int i = 0; i < m_highest; ++i) {
        // The remainder makes the search wrap: from 998 with a highest of 999, it tries 998, 999,
        // then 1.
        const int candidate = (number - 1 + i) % m_highest + 1;
        if (!m_held.contains(candidate) && !m_given.contains(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<int> CRouteNumbering::ProposalFrom(int number) const {
    if (const std::optional<int> free = FreeNumberFrom(number)) return free;
    for (int i = 0; i < m_highest; ++i) {
        const int candidate = (number - 1 + i) % m_highest + 1;
        if (!m_given.contains(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<CRouteNumbering::Choice> CRouteNumbering::Ask(const CKestGpsRoute& route,
                                                            bool hasShortLegs) {
    const std::optional<int> first = ProposalFrom(m_next);
    if (!first) return std::nullopt;
    RouteNumberForm proposal{route.GetDisplayName(), *first, hasShortLegs};
    RouteNumberForm form = proposal;
    for (;;) {
        if (!GetGpsHost().AskRouteNumber(form)) form = proposal;
        // Another route of this upload has that number: it is not the receiver's to replace.
        if (m_given.contains(form.number)) form.number = proposal.number;
        if (!m_held.contains(form.number) ||
            AgreesToReplace(QString("a route %1").arg(form.number))) {
            break;
        }
        // After a refusal only a number that needs no consent is proposed, so accepting or
        // cancelling the next question ends the loop.
        const std::optional<int> free = FreeNumberFrom(form.number);
        if (!free) return std::nullopt;
        proposal.number = *free;
        // The choice about short legs outlasts the refused number, even if the next question is
        // cancelled.
        proposal.dropShortLegs = form.dropShortLegs;
        form = proposal;
    }
    m_given.insert(form.number);
    m_next = form.number % m_highest + 1;
    return Choice{form.number, form.dropShortLegs};
}

}  // namespace kest
