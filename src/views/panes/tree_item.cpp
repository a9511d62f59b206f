#include "views/panes/tree_item.h"

#include <QPainter>
#include <QPixmapCache>

#include "core/nui/icons.h"
#include "document/objects/kest_group.h"
#include "document/objects/note_marker.h"

namespace kest {
namespace {

constexpr QRect kImageRect(0, 0, kNoteImageSize, kNoteImageSize);
constexpr QRect kBadgeRect(7, 7, 13, 13);
constexpr const char* kBadges[CTreeItem::kPictureCount] = {"", "profile", "tbNote", "tbWaypoint",
                                                           "gpsRoute"};

/// `draw` is asked for the normal and for the selected look, at each common screen density.
QIcon MakeIcon(const QString& name, const std::function<void(QPainter&, bool selected)>& draw) {
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Selected}) {
        for (const int density : {1, 2, 3}) {
            const QString key = QString("tree/%1/%2/%3").arg(name).arg(mode).arg(density);
            QPixmap picture;
            if (!QPixmapCache::find(key, &picture)) {
                picture = QPixmap(kImageRect.size() * density);
                picture.setDevicePixelRatio(density);
                picture.fill(Qt::transparent);
                QPainter painter(&picture);
                draw(painter, mode == QIcon::Selected);
                painter.end();
                QPixmapCache::insert(key, picture);
            }
            icon.addPixmap(picture, mode);
        }
    }
    return icon;
}

QIcon IconOf(CTreeItem::Picture picture) {
    if (picture == CTreeItem::kMapSheet) return LoadIcon("mapSheet");
    return MakeIcon(kBadges[picture], [picture](QPainter& painter, bool selected) {
        LoadIcon(selected ? "fileOpen" : "folder").paint(&painter, kImageRect);
        LoadIcon(kBadges[picture]).paint(&painter, kBadgeRect);
    });
}

QIcon IconOf(NoteImage image) {
    using enum NoteImage;
    std::pair looks{Plain, SelectedPlain};
    if (image == Photo || image == SelectedPhoto) looks = {Photo, SelectedPhoto};
    if (image == Shortcut || image == SelectedShortcut) looks = {Shortcut, SelectedShortcut};
    const QString name = QString::number(static_cast<int>(looks.first));
    return MakeIcon(name, [looks](QPainter& painter, bool selected) {
        painter.translate(QRectF(kImageRect).center());
        DrawNoteImage(painter, selected ? looks.second : looks.first);
    });
}

}  // namespace

CTreeItem::CTreeItem(QTreeWidgetItem* parent, const QString& text, Picture picture)
    : QTreeWidgetItem(parent, {text}) {
    setIcon(0, IconOf(picture));
}

CTreeItem::CTreeItem(QTreeWidgetItem* parent, CKestNote& note)
    : QTreeWidgetItem(parent), m_note(&note) {
    Refresh();
}

CTreeItem::CTreeItem(QTreeWidgetItem* parent, CKestGroup& folder)
    : CTreeItem(parent, folder.m_strName, kNotes) {
    m_folder = &folder;
    setFlags(flags() | Qt::ItemIsEditable);
}

CTreeItem::CTreeItem(QTreeWidgetItem* parent, CKestGpsRoute& route)
    : CTreeItem(parent, route.GetDisplayName(), kRoutes) {
    m_route = &route;
}

void CTreeItem::Refresh() {
    if (m_route) setText(0, m_route->GetDisplayName());
    if (!m_note) return;
    setText(0, m_note->GetTitle());
    setIcon(0, IconOf(m_note->GetImageIndex()));
}

void CTreeItem::Forget() {
    m_note = nullptr;
    m_folder = nullptr;
    m_route = nullptr;
}

}  // namespace kest
