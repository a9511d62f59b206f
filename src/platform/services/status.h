#pragma once

#include <QString>
#include <optional>

#include "platform/base/clock.h"
#include "platform/base/newest_instance.h"

namespace kest {

/// The main window's status message and progress band, for the user-interface thread. Changes
/// are painted at once, without running events. The newest display is in force.
class StatusDisplay : public NewestInstance<StatusDisplay> {
public:
    virtual ~StatusDisplay() = default;

    virtual QString GetStatusMessage() const = 0;
    virtual void SetStatusMessage(const QString& message) = 0;
    /// Back to the idle message.
    virtual void ResetStatusMessage() = 0;

    virtual bool IsProgressActive() const = 0;
    virtual void BeginProgress(const QString& message, int stepCount) = 0;
    virtual void StepProgress(int steps) = 0;
    virtual void EndProgress(const QString& message) = 0;
};

/// When a progress display may paint at once. Painting runs no events but brings the whole
/// window's pending paints with it, so a display that painted each of a thousand quick steps would
/// cost more than the work it shows; twenty paints a second look just as smooth.
class ProgressPace {
public:
    static constexpr Milliseconds kInterval{50};

    /// True on the first call, and then once the interval has passed since the last true.
    bool IsDue();

private:
    std::optional<Milliseconds> m_lastPaint;
};

// Without a display, these and the guards below do nothing.
QString GetStatusMessage();
void SetStatusMessage(const QString& message);
void ResetStatusMessage();

/// Shows a message until the scope ends, and then the one that was there before.
class [[nodiscard]] ScopedStatus {
public:
    explicit ScopedStatus(const QString& message) { SetStatusMessage(message); }
    ScopedStatus(const ScopedStatus&) = delete;
    ScopedStatus& operator=(const ScopedStatus&) = delete;
    ~ScopedStatus() { SetStatusMessage(m_previous); }

private:
    QString m_previous = GetStatusMessage();
};

/// Shows a message and the progress band until the scope ends. It stays silent when there is
/// nothing to count, or when an outer operation already shows its progress.
class [[nodiscard]] ScopedProgress {
public:
    ScopedProgress(const QString& message, int stepCount);
    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
    ~ScopedProgress();

    void Step(int steps = 1);
    /// False while an outer operation shows its progress instead.
    bool OwnsBand() const { return m_ownsBand; }

private:
    StatusDisplay* Display() const { return m_ownsBand ? StatusDisplay::Newest() : nullptr; }

    QString m_previous = GetStatusMessage();
    bool m_ownsBand = false;
};

}  // namespace kest
