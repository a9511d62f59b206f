#pragma once

#include <functional>
#include <utility>

#include "views/frame/flat_splitter_wnd.h"

namespace kest {

/// The elevation profile and, on request, a second one beside it that enlarges a part of it. The
/// second profile's share of the width is kept from one use to the next.
class CProfileSplitterWnd final : public CFlatSplitterWnd {
public:
    /// Makes the second profile, linked to the first; the splitter takes it over. Deleting it must
    /// undo the link.
    using MakeSecondProfile = std::function<QWidget*()>;

    CProfileSplitterWnd(QWidget* profile, MakeSecondProfile makeSecond, QWidget* parent = nullptr);
    ~CProfileSplitterWnd() override;

    /// Null while there is only one profile.
    QWidget* GetSecondProfile() const { return widget(1); }
    void AddSecondProfile();
    /// Deletes it at once, so this is not for a handler that the second profile is running.
    void RemoveSecondProfile() { delete GetSecondProfile(); }
    void ToggleSecondProfile();
    void RedrawProfiles();
    void FitColumns();

    /// The first and the last point, counting from 1, that a new second profile shows: the end.
    static std::pair<int, int> GetInitialRange(int pointCount);

private:
    void resizeEvent(QResizeEvent* event) override;
    void StoreShare();

    MakeSecondProfile m_makeSecond;
    double m_share = 0.5;
};

}  // namespace kest
