// The document's life: new, save, close and the title.

#include "document/kest_doc.h"

#include <malloc.h>

#include <algorithm>
#include <vector>

#include "document/document_dialogs.h"
#include "document/format/document_writer.h"
#include "document/kest_doc_manager.h"
#include "document/position_text.h"
#include "geo/distance.h"
#include "geo/geo_format.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kMostDetailedLevel = 5;

QString RegionAt(CGeoPoint point) {
    // Latitude alone decides: 21 gives "HI1", 61 gives "AK1", and 24 to 50 inclusive give "US1".
    if (point.GetLatitude() < 24) return "HI1";
    return point.GetLatitude() > 50 ? "AK1" : "US1";
}

QString FormatMapSize(const CGeoRect& area) {
    const bool miles = !IsMetric(GetDisplayDistanceUnit());
    const auto distanceTo = [&](CGeoPoint corner) {
        const double feet = GetDistanceFeet(area.TopLeft(), corner);
        return QString::number(feet / (miles ? kFeetPerMile : kFeetPerKilometer), 'f', 2);
    };
    // The width is taken along the top edge and the height down the left edge, both from the top
    // left corner.
    return distanceTo(area.TopRight()) + " x " + distanceTo(area.BottomLeft()) +
           (miles ? " miles" : " km");
}

/// At most this many texts are named; the rest are counted.
constexpr qsizetype kLossyTextsShown = 8;

/// The letters of `text` that Windows-1252 lacks, each once, apart.
QString LettersLost(const QString& text) {
    QStringList lost;
    // UCS-4 keeps a character outside the basic plane in one piece; by QChar it would be tested
    // and listed as two halves.
    for (const char32_t code : text.toUcs4()) {
        const QString letter = QString::fromUcs4(&code, 1);
        if (FromCp1252(ToCp1252(letter)) != letter && !lost.contains(letter)) lost << letter;
    }
    return lost.join(' ');
}

/// Whether to save although `texts` lose letters: the user may rather rename them first.
bool AskToSaveWithoutLetters(const QStringList& texts) {
    QString list;
    // The minimum keeps first() within the list. Of 11 texts, 8 are named and the line below adds
    // "and 3 more".
    for (const QString& text : texts.first(std::min(texts.size(), kLossyTextsShown)))
        list += "\n    \"" + text + "\" loses " + LettersLost(text);
    if (texts.size() > kLossyTextsShown)
        list += QString("\n    and %1 more").arg(texts.size() - kLossyTextsShown);
    return AskOkCancel(
        "A KEST! document holds only the letters of Western European languages. "
        "These names and texts would be saved with \"?\" in place of the "
        "letters they lose:" +
            list + "\n\nSave anyway? Cancel keeps the document open as it is.",
        "Letters Would Be Lost", Icon::Warning);
}

}  // namespace

CKestDoc::CKestDoc(CAppHost& app)
    : Document(CKestDocManager::MapDocumentType()), m_app(app), m_cache(app) {
    ClearMapCache();
}

bool CKestDoc::OnNewDocument() {
    if (!m_bNoRegionYet) {
        // This has to come before anything is deleted, since a cancelled question must leave the
        // document whole.
        if (!OfferToSave()) return false;
        DeleteContents();
    }
    ChooseRegionOfNewDocument();
    SetUntitledPath();
    // DeleteContents puts back the flag it found, so after the user declines to save, the new
    // document would still count as modified without this.
    SetModifiedFlag(false);
    RepaintMapView();
    return true;
}

bool CKestDoc::OfferToSave() {
    if (!IsModified()) return true;
    const Answer answer =
        Ask("Save changes to current file?", "Save changes?", Buttons::YesNoCancel, Icon::Warning);
    // No lets the caller go on without saving, and Cancel stops it. After Yes the result of the
    // save decides, so a save that fails or is cancelled also stops the caller.
    if (answer != Answer::Yes) return answer == Answer::No;
    // SetUntitledPath gives a new document a full path, so only the name shows that it still needs
    // one from the user. Any file whose name begins this way goes to Save As.
    const bool untitled =
        FromPath(GetPathName().filename()).startsWith("untitled", Qt::CaseInsensitive);
    return untitled ? OnFileSaveAs() : OnFileSave();
}

void CKestDoc::ChooseRegionOfNewDocument() {
    // While this stays empty, the present region is kept: its code is set again, quietly, and the
    // start position is left alone.
    std::optional<CGeoPoint> center;
    if (m_bNoRegionYet) {
        center = CGeoPoint::FromDegrees(Prefs().LastPointLon, Prefs().LastPointLat);
    } else if (std::exchange(m_bChooseRegion, false)) {
        // The exchange has already cleared the request, so it holds for one New only.
        RepaintMapView();
        if (const auto product = m_app.GetCatalogManager().GetSoleAreaProduct()) {
            CCatalogManager::GetProductCenter(*product, center.emplace());
        } else {
            center = GetDocumentDialogs().ChooseRegion();
        }
    }
    if (center) {
        // An open 3D view would hold the map to its own area.
        GetFrameHost().Close3DView();
        SetStartPosition({1, *center});
    }
    SetRegion(center ? RegionAt(*center) : m_app.GetRegionCode(), !center);
}

void CKestDoc::SetUntitledPath() {
    const QString folder = m_app.GetDocumentFolder();
    Path path = ToPath(folder + "Untitled.kso");
    // With Untitled.kso and Untitled2.kso present, the loop ends at Untitled3.kso; there is no
    // number 1.
    for (int number = 2; FileExists(ResolvePath(path.native())); ++number) {
        path = ToPath(folder + QString("Untitled%1.kso").arg(number));
    }
    SetPathName(path, false);
}

void CKestDoc::DeleteContents() {
    // Emptying is not an edit by the user, so the flag is saved here and restored below. Callers
    // that want it cleared do so themselves.
    const bool modified = IsModified();
    // A fresh group supplies the default name and flags, so they need not be repeated here.
    const CKestGroup blank;
    m_rootGroup.m_strName = blank.m_strName;
    m_rootGroup.m_nFlags = blank.m_nFlags;
    m_rootGroup.DeleteObjectsByType(ObjectKinds::All());
    m_strLabel.clear();
    SetModifiedFlag(modified);
    // The heap would keep what the objects held, tens of megabytes for a large document, free
    // but resident until the next document happened to reuse it.
    malloc_trim(0);
}

void CKestDoc::PreCloseFrame() {
    // The path is noted first, while it still names the document being closed.
    m_app.SetPreviousFile(FromPath(GetPathName()));
    ClearMapCache();
    DeleteContents();
}

bool CKestDoc::OnFileSave() {
    if (!DoFileSave()) return false;
    RememberFolder();
    return true;
}

bool CKestDoc::OnFileSaveAs() {
    if (!DoSave()) return false;
    RememberFolder();
    return true;
}

void CKestDoc::RememberFolder() {
    // The empty part adds a trailing slash. SetUntitledPath joins folder and name as plain text,
    // and without the slash "/maps" would give "/mapsUntitled.kso".
    m_app.SetDocumentFolder(FromPath(GetPathName().parent_path() / ""));
}

bool CKestDoc::OnSaveDocument(const Path& path) {
    if (!WriteFile(path, false)) return false;
    SetModifiedFlag(false);
    return true;
}

bool CKestDoc::SaveWithMapData(const Path& path) { return WriteFile(path, true); }

bool CKestDoc::WriteFile(const Path& path, bool withMapData) {
    SafeFile file(path);
    // Chosen up front for the report at the end: a file that cannot be opened is put down to its
    // name, any later failure to the saving.
    const FileFailure failure = file.Ok() ? FileFailure::Save : FileFailure::InvalidName;
    if (file.Ok()) {
        AnnounceSave();
        QStringList lossy;
        Bytes bytes;
        {
            // The inner block ends the wait cursor before the question about lost letters appears.
            const WaitCursor wait;
            bytes = WriteDocument(*this, FromPath(path.filename()), withMapData, &lossy);
        }
        // The old file, if any, stays as it was.
        if (!lossy.isEmpty() && !AskToSaveWithoutLetters(lossy)) return false;
        file.Write(bytes);
    }
    if (file.Commit()) return true;
    ReportFileFailure(failure, path, GetLastError());
    return false;
}

void CKestDoc::UpdateTitle() {
    const CViewGeometry* view = GetMapGeometry();
    if (!view || view->GetLevel() == 0 || GetTitle().isEmpty()) return;
    QString title = GetTitle() + (IsModified() ? "*" : "") + " - KEST! - Map " +
                    FormatLevelName(view->GetLevel());
    if (view->GetMagnification() != 1) {
        // A magnification of 1.5 adds " at 150%"; the cast drops any fraction of a percent.
        title += " at " + QString::number(static_cast<int>(view->GetMagnification() * 100)) + '%';
    }
    GetFrameHost().SetMainTitle(title + ", " + FormatMapSize(view->GetVisibleArea()));
}

MapPosition CKestDoc::GetMapPosition() const {
    const CViewGeometry* view = GetMapGeometry();
    if (!view || view->GetLevel() == 0 || view->GetVisibleArea().IsEmpty()) return m_startPosition;
    return {view->GetLevel(), view->GetVisibleArea().CenterPoint()};
}

void CKestDoc::SetStartPosition(const MapPosition& position) {
    // Kept even without a view, because GetMapPosition falls back on it until a map is shown.
    m_startPosition = position;
    if (CMapViewHost* view = GetMapViewHost())
        view->SetStartPosition(position.level, position.center);
}

CGeoRect CKestDoc::GetDocumentRect() {
    return m_rootGroup.GetBoundsForLevels(LevelBit(kMostDetailedLevel));
}

void CKestDoc::OnObjectsChanged(const CKestObject* object, bool rebuildRoutes) {
    // Done before the announcements, so that observers find the routes already up to date.
    for (CKestGpsRoute* route : m_rootGroup.m_lstGpsRoutes) route->RecalcScreenPath(true, false);
    SetModifiedFlag();
    AnnounceGpsListChanged(object);
    if (rebuildRoutes) AnnounceGpsRoutesChanged();
}

void CKestDoc::OnRemoveDuplicates() {
    // When nothing was removed, the document must not become modified.
    if (m_rootGroup.RemoveDuplicates() == 0) return;
    // No single object stands for the whole batch, hence the null.
    OnObjectsChanged(nullptr, true);
    AnnounceNotesChanged();
    RepaintMapView();
}

bool CKestDoc::DeleteObject(CKestObject* object) {
    bool deleted = false;
    // The type field selects the cast, so it must agree with the object's real class. After a true
    // result the caller must not use the pointer again.
    switch (object->m_nType) {
    case KestObjectType::Route:
        deleted = m_rootGroup.m_lstRoutes.Delete(static_cast<CKestRoute*>(object));
        break;
    case KestObjectType::Azimuth:
        deleted = m_rootGroup.m_lstAzimuths.Delete(static_cast<CKestAzimuth*>(object));
        break;
    case KestObjectType::Text:
        deleted = m_rootGroup.m_lstTexts.Delete(static_cast<CKestText*>(object));
        break;
    case KestObjectType::Symbol:
        deleted = m_rootGroup.m_lstSymbols.Delete(static_cast<CKestSymbol*>(object));
        break;
    case KestObjectType::Note: {
        const auto* note = static_cast<CKestNote*>(object);
        // A note is owned by its folder, not by a list of the root group, so one without a folder
        // is not deleted and the result is false.
        deleted = note->m_pFolder && note->m_pFolder->m_lstNotes.Delete(note);
        if (deleted) AnnounceNotesChanged();
        break;
    }
    // These two yield false and stay. DeleteWaypoint and DeleteGpsRoute are the way to remove
    // them, as a waypoint must also leave the routes that use it.
    case KestObjectType::Waypoint:
    case KestObjectType::GpsRoute:
        break;
    }
    if (deleted) SetModifiedFlag();
    return deleted;
}

CKestObject* CKestDoc::ObjectFromPoint(CGeoPoint point, bool gpsOnly) {
    using enum KestObjectType;
    // The order is the priority where objects overlap: a note is found before a route beneath it.
    // Within one kind, the first object hit wins.
    for (const KestObjectType kind : gpsOnly ? std::vector{Waypoint, GpsRoute}
                                             : std::vector{Note, Symbol, Text, Azimuth, Route}) {
        for (CKestObject* object : m_rootGroup.GetObjects(kind, true)) {
            if (object->HitTest(point)) return object;
        }
    }
    return nullptr;
}

}  // namespace kest
