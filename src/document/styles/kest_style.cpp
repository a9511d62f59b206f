/*
 * Gives styles their copying, ordering and reference counting, where the count decides when a heap
 * style deletes itself.
 */
#include "document/styles/kest_style.h"

namespace kest {

CKestStyle::CKestStyle(const CKestStyle& other)
    : m_strName(other.m_strName), m_wLevelMask(other.m_wLevelMask) {}

// The target keeps its own count, because the references to it outlive the assignment.
CKestStyle& CKestStyle::operator=(const CKestStyle& other) {
    m_strName = other.m_strName;
    m_wLevelMask = other.m_wLevelMask;
    return *this;
}

int CKestStyle::Compare(const CKestStyle& other) const {
    if (const int order = m_strName.compare(other.m_strName)) return order;
    // Masks 0xFFFF and 0x003E both reduce to 62 here and compare equal.
    return (m_wLevelMask & kStandardLevels) - (other.m_wLevelMask & kStandardLevels);
}

void CKestStyle::AddRef() {
    if (m_nRefCount != kPermanent) ++m_nRefCount;
}

void CKestStyle::Release() {
    // Testing for kPermanent first keeps -1 from being counted down.
    if (m_nRefCount != kPermanent && --m_nRefCount == 0) delete this;
}

QString CKestStyle::GetDisplayName() const {
    return m_strName.isEmpty() ? QStringLiteral("Untitled") : m_strName;
}

}  // namespace kest
