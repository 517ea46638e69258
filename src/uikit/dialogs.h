#pragma once
// Dialog frames and placement, and the wait cursor.
#include <QWidget>

namespace wattora {

// A dialog's frame: a title and a close box (or none), never minimise or maximise. Set before
// the dialog is first shown.
void SetDialogFrame(QWidget* dialog, bool closeBox = true);

// From now on every dialog opens centred on `mainWindow` (or on the screen while the main
// window is not shown), at every showing, whatever path opened it.
void InstallDialogPlacement(QWidget* mainWindow);
void CentreOnWindow(QWidget* dialog, const QWidget* anchor);

// The wait cursor while the program works without returning to the user (painting a report),
// restored however the work ends. Never around a step that may ask a question.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace wattora
