#pragma once

// The three questions that come with swapping data discs.

#include "mapdata/catalog_host.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Names the discs that hold the maps in view. DoModal is true for Retry.
class COtherDiscCoverageDlg : public Dialog {
public:
    static constexpr int kIdPrompt = 1229;
    static constexpr int kIdDiscList = 1030;
    static constexpr int kIdNeverAsk = 1173;

    explicit COtherDiscCoverageDlg(QWidget* parent = nullptr);

    /// Runs the dialog for CCatalogHost::AskForOtherDisc.
    static DiscAnswer Ask(const QString& prompt, const QString& discList);

    QString m_strPrompt;
    QString m_strDiscList;
    bool m_bNeverAsk = false;  ///< follows the box whichever button closes the dialog

private:
    bool OnCancel() override { return UpdateFields(); }
};

/// Asks for a disc that has never been in a drive, so that the dates of its maps can be read.
class CPromptUnseenCDDlg : public Dialog {
public:
    static constexpr int kIdDiscName = 1441;

    explicit CPromptUnseenCDDlg(QWidget* parent = nullptr);

    /// Runs the dialog for CCatalogHost::AskForUnseenDisc.
    static bool Ask(const QString& discName);

    QString m_strDiscName;
};

/// Offers to keep nearby maps on the hard disk before their disc leaves. DoModal is true for Yes;
/// the two fields follow their boxes with either answer.
class COtherDiscLoadDlg : public Dialog {
public:
    static constexpr int kIdAlwaysCache = 1174;
    static constexpr int kIdNeverCache = 1175;

    explicit COtherDiscLoadDlg(QWidget* parent = nullptr);

    bool m_bAlwaysCache = false;
    bool m_bNeverCache = false;

private:
    bool OnCancel() override { return UpdateFields(); }
};

}  // namespace kest
