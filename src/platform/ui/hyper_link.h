#pragma once

#include <QLabel>
#include <optional>

#include "platform/base/desktop_open.h"

namespace kest {

/// A line of plain text that looks and acts like a link on a web page. A click, Space or Enter
/// opens its target, which its tool tip shows.
class CHyperLink : public QLabel {
public:
    enum class Underline { OnHover, Never, Always };

    /// Without a target the text is the target; without a text the target is shown.
    explicit CHyperLink(const QString& text = {}, const QString& url = {},
                        QWidget* parent = nullptr);

    void SetURL(const QString& url);
    QString GetURL() const { return m_url.isEmpty() ? text() : m_url; }
    /// Whether the link is just as large as its text (the default) or takes the room it is given.
    void SetAutoSize(bool autoSize);
    bool GetAutoSize() const { return m_autoSize; }
    void SetVisited(bool visited);
    bool GetVisited() const { return m_visited; }
    void SetUnderline(Underline underline);
    Underline GetUnderline() const { return m_underline; }
    /// Without a hover colour, the palette's highlight is used.
    void SetColours(const QColor& link, const QColor& visited, std::optional<QColor> hover);
    QColor GetLinkColour() const { return m_linkColour; }
    QColor GetVisitedColour() const { return m_visitedColour; }
    QColor GetHoverColour() const { return m_hoverColour; }

    /// What a click does.
    void Activate();

protected:
    /// Follows the link and reports a failure. The result is whether it now counts as visited.
    virtual bool OnClicked();
    virtual OpenResult GotoURL(const QString& url);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor TextColour() const;

    QString m_url;
    QColor m_linkColour{0, 0, 238};
    QColor m_visitedColour{85, 26, 139};
    QColor m_hoverColour{255, 0, 0};
    Underline m_underline = Underline::OnHover;
    bool m_visited = false;
    bool m_autoSize = true;
};

/// A window with numbered pages.
class PageSwitcher {
public:
    /// False when the present page refuses to be left.
    virtual bool SetActivePage(int page) = 0;

protected:
    ~PageSwitcher() = default;
};

/// A link that turns to a page of a sheet. It does nothing until it has both.
class CPageLink : public CHyperLink {
public:
    using CHyperLink::CHyperLink;

    void SetSheet(PageSwitcher* sheet) { m_sheet = sheet; }
    PageSwitcher* GetSheet() const { return m_sheet; }
    void SetPage(int page) { m_page = page; }
    int GetPage() const { return m_page; }

protected:
    bool OnClicked() override { return m_sheet && m_page >= 0 && m_sheet->SetActivePage(m_page); }

private:
    PageSwitcher* m_sheet = nullptr;
    int m_page = -1;
};

}  // namespace kest
