#pragma once

#include <cstddef>
#include <optional>

namespace kest::palmbridge {

/// Where long work reports, and learns that the user has cancelled it.
class Progress {
public:
    /// `total` steps are to come; the bar moves once every `stepSize` of them (0 counts as 1).
    virtual void SetRange(size_t total, size_t stepSize = 1) = 0;
    /// One more step is done. True when the user has pressed Cancel since the last one.
    virtual bool Step() = 0;

protected:
    ~Progress() = default;
};

/// The arithmetic of a progress bar whose range must stay within 32767 places: a long total is
/// divided by the smallest whole number that brings it there, and the bar moves every step size.
class ProgressScale {
public:
    static constexpr size_t kMaxRange = 32767;

    void Start(size_t total, size_t stepSize);
    /// The bar's upper bound: the total divided by the divisor.
    int Maximum() const { return static_cast<int>(m_total / m_divisor); }
    size_t Divisor() const { return m_divisor; }
    /// Counts one step, and gives the bar's new position when it moves.
    std::optional<int> Advance();

private:
    size_t m_total = 0;
    size_t m_count = 0;
    size_t m_nextMove = 1;
    size_t m_stepSize = 1;
    size_t m_divisor = 1;
};

}  // namespace kest::palmbridge
