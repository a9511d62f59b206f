/*
 * Builds the dialogs that come up around swapping data discs, each as a column of lines beside a
 * disc icon. The constructors tie controls to member fields, and the static Ask functions fill the
 * text fields after construction but before DoModal, then turn the result into a plain answer.
 * COtherDiscLoadDlg has no Ask, so its caller runs it and reads the two fields itself.
 */
#include "install/ui/disc_dialogs.h"

#include <QApplication>
#include <QStyle>

namespace kest {
namespace {

constexpr int kIconSize = 48;

// The stretch under the icon takes up the spare height, which keeps the icon level with the first
// line of text.
QLayout* BesideDiscIcon(const LayoutItems& lines) {
    auto* const icon = new QLabel;
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveCDIcon).pixmap(kIconSize));
    return Row({Column({icon, kStretch}), Space{}, Grow(Column(lines))});
}

QLabel* InBold(QLabel* label) {
    // Changing a copy of the label's own font keeps its family and size.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

COtherDiscCoverageDlg::COtherDiscCoverageDlg(QWidget* parent)
    : Dialog("Maps On Another CD-ROM", parent) {
    SetContent(BesideDiscIcon({
        FieldLabel(kIdPrompt, m_strPrompt),
        InBold(FieldLabel(kIdDiscList, m_strDiscList)),
        "Insert the disc and click Retry.",
        Space{},
        CheckBox(kIdNeverAsk, "&Don't ask for these discs again during this session", m_bNeverAsk),
    }));
    SetText(kIdOk, "&Retry");
}

DiscAnswer COtherDiscCoverageDlg::Ask(const QString& prompt, const QString& discList) {
    COtherDiscCoverageDlg dialog;
    dialog.m_strPrompt = prompt;
    dialog.m_strDiscList = discList;
    const bool retry = dialog.DoModal();
    // The box counts after Cancel too, because OnCancel calls UpdateFields. An answer of {false,
    // true} means to go on without the disc and to stop asking for it.
    return {retry, dialog.m_bNeverAsk};
}

CPromptUnseenCDDlg::CPromptUnseenCDDlg(QWidget* parent) : Dialog("Please Load CDROM", parent) {
    SetContent(BesideDiscIcon({
        Paragraph(
            "To tell which of your maps have newer editions, KEST! needs to read this disc once:",
            45),
        InBold(FieldLabel(kIdDiscName, m_strDiscName)),
        "Insert it and click OK, or click Cancel to go on without it.",
    }));
}

bool CPromptUnseenCDDlg::Ask(const QString& discName) {
    CPromptUnseenCDDlg dialog;
    dialog.m_strDiscName = discName;
    return dialog.DoModal();
}

COtherDiscLoadDlg::COtherDiscLoadDlg(QWidget* parent)
    : Dialog(" Maps On Another CD-ROM Need Loading", parent) {
    SetContent(BesideDiscIcon({
        Paragraph("Before ejecting the current CD, do you want KEST! to keep nearby maps "
                  "accessible by caching them on your hard drive?",
                  50),
        Space{},
        CheckBox(kIdAlwaysCache, "&Always cache nearby maps during this session", m_bAlwaysCache),
        CheckBox(kIdNeverCache, "&Don't cache any maps during this session", m_bNeverCache),
    }));
    // Yes and No are the OK and Cancel buttons under other names.
    SetText(kIdOk, "&Yes");
    SetText(kIdCancel, "&No");
}

}  // namespace kest
