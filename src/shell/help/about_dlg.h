/*
 * Declares the two About boxes and the control identifiers by which their fields can be found.
 */
#pragma once

#include "platform/ui/dialog.h"

namespace kest {

// A forward declaration is enough, since the header is only passed by reference here.
struct QuadHeader;

/// The program's version and notices.
class CAboutDlg final : public Dialog {
public:
    enum ControlId { kIdVersion = 1258, kIdLink = 1354 };

    explicit CAboutDlg(QWidget* parent = nullptr);
};

/// What a map quad says about itself.
class CAboutMapDlg final : public Dialog {
public:
    // Scoped to this class: kIdVersion is 1180 here but 1258 in CAboutDlg, so the class name
    // matters when looking up a control.
    enum ControlId {
        kIdName = 1027,
        kIdVersion = 1180,
        kIdCurrentAsOf = 1181,
        kIdContourInterval = 1182,
        kIdElevationSource = 1183,
    };

    explicit CAboutMapDlg(const QuadHeader& quad, QWidget* parent = nullptr);

private:
    QString m_strName;
    QString m_strVersion;
    QString m_strCurrentAsOf;
    QString m_strContourInterval;
    QString m_strElevationSource;
};

}  // namespace kest
