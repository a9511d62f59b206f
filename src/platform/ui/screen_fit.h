#pragma once

#include <QObject>

class QDialog;

namespace kest {

/// Fits `dialog`, about to show, into the screen that it opens on. At 200 %, or on a small screen,
/// a dialog or wizard can want more room than the screen has, with OK, Cancel or Next beyond its
/// lower edge; then it is made no larger than the screen, and where its controls need more than
/// that, they scroll above its buttons (a wizard's on each page). One that fits is left exactly as
/// it is, and a second call changes nothing.
void FitToScreen(QDialog& dialog);

/// While it lives, every dialog of the application is fitted to its screen as it shows.
class DialogScreenFit final : public QObject {
public:
    DialogScreenFit();
    ~DialogScreenFit() override;
    DialogScreenFit(const DialogScreenFit&) = delete;
    DialogScreenFit& operator=(const DialogScreenFit&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kest
