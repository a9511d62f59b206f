#pragma once

// Stand-ins for the services other than prompts. Each is in force while it lives.

#include <QStringList>

#include "platform/services/input_check.h"
#include "platform/services/opener.h"
#include "platform/services/status.h"

namespace kest::test {

struct RecordingStatus final : StatusDisplay {
    QString GetStatusMessage() const override { return messages.last(); }
    void SetStatusMessage(const QString& message) override { messages << message; }
    void ResetStatusMessage() override { messages << messages.first(); }

    bool IsProgressActive() const override { return active; }
    void BeginProgress(const QString& message, int count) override {
        messages << message;
        active = true;
        stepCount = count;
        stepsTaken = 0;
    }
    void StepProgress(int steps) override { stepsTaken += steps; }
    void EndProgress(const QString& message) override {
        messages << message;
        active = false;
    }

    QStringList messages{"Ready"};  ///< All that were shown, the current one last.
    bool active = false;
    int stepCount = 0;
    int stepsTaken = 0;
};

struct ScriptedInput final : InputService {
    bool TakePendingPress() override { return ++checks == pressAtCheck; }
    void SetWaitCursor(bool shown) override { waitDepth += shown ? 1 : -1; }

    int pressAtCheck = 0;  ///< The check, counting from 1, that finds a press; 0 for none.
    int checks = 0;
    int waitDepth = 0;
};

struct RecordingOpener final : Opener {
    OpenResult Open(const QString& target) override {
        targets << target;
        return result;
    }
    bool HasApplicationFor(const QString&) override { return result != OpenResult::NoApplication; }

    OpenResult result = OpenResult::Opened;
    QStringList targets;
};

}  // namespace kest::test
