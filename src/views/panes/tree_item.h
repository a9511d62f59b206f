#pragma once

#include <QTreeWidgetItem>

namespace kest {

class CKestGpsRoute;
class CKestGroup;
class CKestNote;

/// A line of the object tree. It stands for at most one thing of the document, and for none once
/// that has been deleted.
class CTreeItem final : public QTreeWidgetItem {
public:
    enum Picture { kMapSheet, kProfiles, kNotes, kWaypoints, kRoutes, kPictureCount };

    /// Each appends the item to `parent`, which owns it.
    CTreeItem(QTreeWidgetItem* parent, const QString& text, Picture picture);
    CTreeItem(QTreeWidgetItem* parent, CKestNote& note);
    CTreeItem(QTreeWidgetItem* parent, CKestGroup& folder);
    CTreeItem(QTreeWidgetItem* parent, CKestGpsRoute& route);

    static CTreeItem* From(QTreeWidgetItem* item) { return static_cast<CTreeItem*>(item); }

    /// Takes the text and the picture anew from the note or the route.
    void Refresh();
    void Forget();

    CKestNote* m_note = nullptr;
    CKestGroup* m_folder = nullptr;
    CKestGpsRoute* m_route = nullptr;
};

}  // namespace kest
