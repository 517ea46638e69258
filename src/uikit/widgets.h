#pragma once
// Widgets made the same way in every window: named controls, page controls, limited and
// numeric entries, labels that act as links.
#include <QColor>
#include <QLabel>
#include <QString>
#include <QValidator>
#include <QWidget>

#include "core/numbers.h"
#include "core/services.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace wattora {

// Gives a new widget its object name, the name the text tables and tests find it by.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* NamedLabel(QWidget* parent, const char* name, Qt::Alignment alignment = {});
QPushButton* NamedButton(QWidget* parent, const char* name);
// A push button that never answers Enter by itself.
QPushButton* NamedPlainButton(QWidget* parent, const char* name);
void SetTextColour(QWidget* widget, const QColor& colour);
void SetBold(QWidget* widget);

// A page control whose tabs have a fixed height (and `extraWidth` more than their text
// needs); a style sheet would also replace the window's font on the pages.
QTabWidget* NewPageControl(QWidget* parent, int tabHeight, int extraWidth = 0);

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

// The key rule on an entry of every window: a typed key outside it is dropped, and pasted or
// composed text is checked whole by the validator.
void MakeNumericEntry(QLineEdit* entry, const Separators& separators, Platform& platform);

// Gives the focus to the first field of `container` that takes typing, in tab order.
// Returns the field, or nullptr when there is none.
QWidget* FocusFirstField(QWidget* container);

// A label that acts like a web link: blue, underlined, hand cursor, clicked on release.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace wattora
