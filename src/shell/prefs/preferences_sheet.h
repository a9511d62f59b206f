#pragma once

#include <functional>
#include <vector>

#include "shell/prefs/tree_prop_sheet.h"

namespace kest {

class CMainFrame;

/// All the user's settings. Make one for each showing.
class CPreferencesSheet final : public CTreePropSheet {
public:
    CPreferencesSheet(CMainFrame& frame, int startPage);

    /// After OK: stores the values of every page.
    void WriteBack();

private:
    /// A page that has nothing but a link to each page added with AddChild.
    void AddGroup(const QString& name);
    template <class PageType>
    void AddChild(const QString& name, int linkId, PageType* page);
    template <class PageType>
    int Add(const QString& caption, PageType* page);

    void AddUnitsPages();
    void AddPrintPages();
    void AddToolsPages();
    void AddGpsPages();
    void AddOtherPages();

    CMainFrame& m_frame;
    QString m_groupName;
    QBoxLayout* m_groupLinks = nullptr;
    std::vector<std::function<void()>> m_writers;
};

}  // namespace kest
