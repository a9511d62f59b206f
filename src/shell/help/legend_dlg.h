#pragma once

#include "platform/ui/dialog.h"

namespace kest {

class CLegendPicture;

/// Explains the symbols of the maps, a category at a time (docs/formats/legend.md).
class CLegendDlg final : public Dialog {
public:
    enum ControlId { kIdCategory = 1016, kIdPicture = 1017 };

    /// `folder` holds the legend files and ends in a separator.
    explicit CLegendDlg(const QString& folder, QWidget* parent = nullptr);

    /// Runs the dialog, or says that the legend is missing.
    void Run();

private:
    bool LoadDescriptions();
    QStringList NamesOf(int category) const;
    void ShowCategory(int category);

    const QString m_folder;
    /// Split at each CR, so that all but the first begin with a LF.
    QStringList m_lines;
    CLegendPicture* m_picture;
};

}  // namespace kest
