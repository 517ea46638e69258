#pragma once
// What every window shares: its text table applied by object name, screen scaling, and the
// Qt forms of the message and platform services.
#include <QString>
#include <QValidator>
#include <QWidget>

#include "core/numbers.h"
#include "core/services.h"
#include "core/texttable.h"
#include "persistence/private_folder.h"
#include "uikit/qstrings.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace wattora {

// UTF-8 text of the active language as a QString.
QString QText(const TextTable& table, std::string_view key);
QString QCaption(const TextTable& table, std::string_view component);

// Captions, hints, list items, other strings and the font of `window`'s table, by object name.
// The window title is the entry keyed by the window's class name.
void ApplyTextTable(QWidget* window, const TextTable& table);

// Anchors and alignment of a control placed without a layout, as the scaling reads them.
enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
enum class ControlAlign { None, Left, Right, Top, Bottom, Client };
void SetAnchors(QWidget* control, int anchors);
void SetControlAlign(QWidget* control, ControlAlign align);

// Scales a window designed at `designDpi` to the screen (or to `screenDpi` when given).
// Controls managed by a layout follow their layout; placed controls follow their anchors.
void ScaleFormToScreen(QWidget* form, int designDpi = 96, int screenDpi = 0);

// Gives a new widget its object name, the name the text tables and tests find it by.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A page control whose tabs have a fixed height (and `extraWidth` more than their text
// needs); a style sheet would also replace the window's font on the pages.
QTabWidget* NewPageControl(QWidget* parent, int tabHeight, int extraWidth = 0);

// A push button that never answers Enter by itself.
QPushButton* NamedPlainButton(QWidget* parent, const char* name);

// Tabbed pages above a bottom bar of buttons (the configuration and formula windows): the
// page control fills the window, the bar is `barHeight` high, its row takes the buttons.
struct PagedFrame {
  QTabWidget* pages;
  QWidget* bar;
  QHBoxLayout* buttons;
};
PagedFrame NewPagedFrame(QWidget* window, int tabHeight, int barHeight);

// A maximum length limits what the user types, not what the program puts in: a longer text
// read from a project file or normalised by a check is kept whole. NamedEdit's fields get
// their limit back once typing brings the text under it.
QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength);
void SetEditText(QLineEdit* edit, const QString& text);  // within the field's own limit
void SetLimitedText(QLineEdit* edit, const QString& text, int limit);

// A dialog's frame: a title and a close box (or none), never minimise or maximise. Set before
// the dialog is first shown.
void SetDialogFrame(QWidget* dialog, bool closeBox = true);

// From now on every dialog opens centred on `mainWindow` (or on the screen while the main
// window is not shown), at every showing, whatever path opened it.
void InstallDialogPlacement(QWidget* mainWindow);

// The wait cursor while the program works without returning to the user (painting a report),
// restored however the work ends. Never around a step that may ask a question.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
void CentreOnWindow(QWidget* dialog, const QWidget* anchor);

// Gives the focus to the first field of `container` that takes typing, in tab order.
// Returns the field, or nullptr when there is none.
QWidget* FocusFirstField(QWidget* container);

// The picture tools' output folder: the first argument, or a fresh private folder; created,
// and printed so the user knows where to look. Empty when it cannot be made.
QString PictureFolder(int argc, char** argv, const char* toolName);
// Writes one of the tools' pictures and prints where (or why not); a widget is grabbed once
// its pending painting is done.
bool SavePicture(const QImage& image, const QString& path);
bool SavePicture(QWidget* widget, const QString& path);

// Whatever reaches a numeric entry (typed, pasted, composed by an input method) passes the
// key rule as a whole or is refused with the beep; an empty text is allowed.
class KeyRuleValidator : public QValidator {
 public:
  KeyRuleValidator(const Separators& separators, Platform& platform, QObject* parent)
      : QValidator(parent), separators_(separators), platform_(platform) {}
  State validate(QString& text, int& position) const override;

 private:
  const Separators& separators_;
  Platform& platform_;
};

class QtMessages : public Messages {
 public:
  MessageAnswer Show(const TextTable& owner, MessageKind kind, const std::string& text,
                     MessageButtons buttons) override;
};

class QtPlatform : public Platform {
 public:
  void Beep() override;
  bool StartCalculator() override;
  bool OpenUrl(const std::string& url) override;
  int SendMail(const MailRequest& request) override;
  std::string TemporaryFolder() override;

 private:
  PrivateFolder temporaryFolder_;
};

}  // namespace wattora
