#pragma once

#include <QString>

namespace kest {

class CPageSetup;
class CProfileView;

/// Prints, copies or saves an elevation profile, with its magnified view beside it, a header above
/// and a credit line below. The header is offered again the next time.
class CProfileOutput {
public:
    /// The kinds of ExportProfile without a path.
    enum { kToPrinter = 0, kToClipboard = 1 };

    explicit CProfileOutput(CPageSetup& pageSetup) : m_pageSetup(pageSetup) {}

    /// Asks for the options first. With a path, `kind` is an ImageFileType.
    void ExportProfile(const CProfileView& primary, const QString& path, int kind);

private:
    CPageSetup& m_pageSetup;
    QString m_strHeader;
};

}  // namespace kest
