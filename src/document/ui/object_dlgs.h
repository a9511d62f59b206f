#pragma once

// The editors of the four kinds of object that have a style. They leave the object alone.

#include "document/ui/styled_object_dlg.h"
#include "geo/geo_point.h"

namespace kest {

class CRouteDlg final : public CStyledObjectDlg<CRouteStyleDlg> {
public:
    CRouteDlg(const CKestRoute& route, const LineActions& offered);

    QString m_strName;

private:
    QString m_strLengthText;
};

class CAzimuthDlg final : public CStyledObjectDlg<CAzimuthStyleDlg> {
public:
    CAzimuthDlg(const CKestAzimuth& line, const LineActions& offered);

    QString m_strName;

private:
    QString m_strLengthText;
};

class CSymbolDlg final : public CStyledObjectDlg<CSymbolStyleDlg> {
public:
    explicit CSymbolDlg(const CKestSymbol& symbol);

    CGeoPoint m_location;
};

class CTextDlg final : public CStyledObjectDlg<CTextStyleDlg> {
public:
    explicit CTextDlg(const CKestText& label);

    QString m_strText;
    CGeoPoint m_location;

private:
    void OnInitDialog() override;
    bool OnOK() override;
};

}  // namespace kest
