#include "uikit/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

#include "uikit/widgets.h"

namespace wattora {

void SetDialogFrame(QWidget* dialog, bool closeBox) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowCloseButtonHint;
  flags |= dialog->windowFlags() & Qt::WindowStaysOnTopHint;
  dialog->setWindowFlags(flags);
}

void CentreOnWindow(QWidget* dialog, const QWidget* anchor) {
  QScreen* screen =
      anchor && anchor->isVisible() ? anchor->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QRect area = anchor && anchor->isVisible() ? anchor->frameGeometry() : available;
  // The frame the window manager adds is not known before the first showing, so the client
  // area is what is placed, at every showing alike: move() would place the frame once it is
  // known and the client before, and the window would drift by the frame's height.
  // Near a screen edge the frame, once known, stays on the screen too.
  const QMargins frame =
      dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
  const QRect room = available.marginsRemoved(frame);
  QPoint topLeft = area.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
  topLeft.setX(
      std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() - dialog->width())));
  topLeft.setY(
      std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() - dialog->height())));
  dialog->setGeometry(QRect(topLeft, dialog->size()));
}

namespace {

class DialogPlacement : public QObject {
 public:
  DialogPlacement(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      if (watched == main_ && !placed_) {
        // The main window is placed by the program, not left to the window manager, so
        // that a window opened before it is mapped (a project named on the command line)
        // knows where it will be.
        placed_ = true;
        if (!main_->testAttribute(Qt::WA_Moved)) CentreOnWindow(main_, nullptr);
      }
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog && dialog->isWindow() && dialog != main_) {
        CentreOnWindow(dialog, main_);
        // A window with fields opens on its first one, never on a button or tab left
        // focused by an earlier showing (Enter would press it); a field keeps the focus.
        QWidget* focused = dialog->focusWidget();
        const bool onField = qobject_cast<QLineEdit*>(focused) ||
                             qobject_cast<QPlainTextEdit*>(focused) ||
                             qobject_cast<QTextEdit*>(focused) || qobject_cast<QComboBox*>(focused);
        if (!onField) FocusFirstField(dialog);
      }
    }
    return false;
  }

 private:
  QWidget* main_;
  bool placed_ = false;
};

}  // namespace

BusyCursor::BusyCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyCursor::~BusyCursor() {
  QGuiApplication::restoreOverrideCursor();
}

void InstallDialogPlacement(QWidget* mainWindow) {
  qApp->installEventFilter(new DialogPlacement(mainWindow));
}

}  // namespace wattora
