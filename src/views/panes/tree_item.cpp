/*
 * Gives the lines of the object tree their text and, apart from the map sheet, icons that are
 * painted on demand. IconOf wraps a drawing function in a DrawnIcon; when the tree asks for the
 * picture, scaledPixmap looks in QPixmapCache and calls the function only if nothing is found
 * there. Refresh takes over later changes of a note or route, and Forget cuts the item off from
 * the document.
 */
#include "views/panes/tree_item.h"

#include <functional>
#include <utility>

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include "document/objects/kest_group.h"
#include "document/objects/note_marker.h"
#include "nui/icons.h"

namespace kest {
namespace {

constexpr QRect kImageRect(0, 0, kNoteImageSize, kNoteImageSize);
constexpr QRect kBadgeRect(7, 7, 13, 13);
// Indexed by CTreeItem::Picture, so the order must follow that enum. IconOf handles kMapSheet
// before it looks here.
constexpr const char* kBadges[CTreeItem::kPictureCount] = {"", "profile", "tbNote", "tbWaypoint",
                                                           "gpsRoute"};

/// A picture that is drawn only when the tree first shows it, at the size and density it is shown
/// at. Drawings of the same name share their pixmaps.
class DrawnIcon final : public QIconEngine {
public:
    using Draw = std::function<void(QPainter&, bool selected)>;

    DrawnIcon(QString name, Draw draw) : m_name(std::move(name)), m_draw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal density = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, density));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                         qreal density) override {
        const bool selected = mode == QIcon::Selected;
        // Whatever changes the picture has to be in the key, or one drawing would be shown for
        // another. Modes other than Selected share one picture.
        const QString key = QString("tree/%1/%2/%3x%4@%5")
                                .arg(m_name)
                                .arg(selected)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(density);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture)) return picture;
        // At 16 by 16 and a density of 2 the pixmap has 32 by 32 pixels, while the painter still
        // works in 16 by 16. The scale below then lets drawings keep to the coordinates of
        // kImageRect.
        picture = QPixmap(size * density);
        picture.setDevicePixelRatio(density);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.scale(static_cast<qreal>(size.width()) / kImageRect.width(),
                      static_cast<qreal>(size.height()) / kImageRect.height());
        m_draw(painter, selected);
        // Painting has to end before the pixmap is shared with the cache and the caller.
        painter.end();
        QPixmapCache::insert(key, picture);
        return picture;
    }

    QIconEngine* clone() const override { return new DrawnIcon(*this); }

private:
    QString m_name;
    Draw m_draw;
};

QIcon MakeIcon(const QString& name, DrawnIcon::Draw draw) {
    return QIcon(new DrawnIcon(name, std::move(draw)));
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
    // Either image of a pair gives the same icon, whose look follows the selection in the tree:
    // SelectedPhoto leads to {Photo, SelectedPhoto}, just as Photo does.
    std::pair looks{Plain, SelectedPlain};
    if (image == Photo || image == SelectedPhoto) looks = {Photo, SelectedPhoto};
    if (image == Shortcut || image == SelectedShortcut) looks = {Shortcut, SelectedShortcut};
    // A number cannot clash with the names in kBadges, which share the cache.
    const QString name = QString::number(static_cast<int>(looks.first));
    return MakeIcon(name, [looks](QPainter& painter, bool selected) {
        // QRectF gives the exact centre, 10 for a side of 20, where QRect would give 9.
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
    // Lets the tree edit the folder's name in place; the other constructors leave the flags as
    // they are.
    setFlags(flags() | Qt::ItemIsEditable);
}

CTreeItem::CTreeItem(QTreeWidgetItem* parent, CKestGpsRoute& route)
    : CTreeItem(parent, route.GetDisplayName(), kRoutes) {
    m_route = &route;
}

// A folder's text is left alone, and so is a forgotten item, whose pointers are null.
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
