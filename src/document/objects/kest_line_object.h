#pragma once

#include <QString>

#include "document/objects/kest_object.h"
#include "document/objects/screen_path.h"
#include "document/styles/kest_style.h"

namespace kest {

/// What routes and direction lines share: a name, a line style, and the screen path that draws
/// them and that a click hits. Each kind builds its own path in RecalcScreenPath.
template <class Style>
class CKestLineObject : public CKestObject {
public:
    const CScreenPath& GetScreenPath() const { return m_screenPath; }
    /// The origin is the client pixel of the north-west corner of the view's map image.
    void Draw(QPainter& painter, int originX, int originY, double zoom) const {
        m_screenPath.Draw(painter, {originX, originY}, *m_pStyle, zoom);
    }
    bool HitTest(CGeoPoint point) const override {
        return CKestObject::HitTest(point) && m_screenPath.HitTest(point);
    }
    LevelMask GetLevelMask() const override { return LevelsOf(m_pStyle); }

    QString m_strName;
    StyleRef<Style> m_pStyle;

protected:
    explicit CKestLineObject(KestObjectType type, Style* style = nullptr)
        : CKestObject(type), m_pStyle(style) {}

    CScreenPath m_screenPath;
};

}  // namespace kest
