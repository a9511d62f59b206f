#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

class CWelcomeDlg;

/// Runs the start screen and carries out what the user chooses there.
class CWelcomeFeature final : public CFrameFeature {
public:
    explicit CWelcomeFeature(CMainFrame& frame);

private:
    enum class Then { kDone, kShowAgain };

    Then ShowStartScreen();
    Then CarryOut(const CWelcomeDlg& choice);
    Then OpenOrComplain(const Path& file, const QString& complaint);
};

}  // namespace kest
