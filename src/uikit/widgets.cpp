#include "uikit/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/entryrules.h"

namespace wattora {

namespace {
constexpr const char* kDesignLimit = "wattora_maxLength";

// Tabs of a fixed height.
class FixedHeightTabBar : public QTabBar {
 public:
  FixedHeightTabBar(int height, int extraWidth) : height_(height), extraWidth_(extraWidth) {}

 protected:
  QSize tabSizeHint(int index) const override {
    return {QTabBar::tabSizeHint(index).width() + extraWidth_, height_};
  }

 private:
  int height_, extraWidth_;
};

class PageControl : public QTabWidget {
 public:
  PageControl(QWidget* parent, int height, int extraWidth) : QTabWidget(parent) {
    setTabBar(new FixedHeightTabBar(height, extraWidth));
  }
};
}  // namespace

QTabWidget* NewPageControl(QWidget* parent, int tabHeight, int extraWidth) {
  return new PageControl(parent, tabHeight, extraWidth);
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(maxLength);
  edit->setProperty(kDesignLimit, maxLength);
  // Typing back under the limit brings the limit back.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const int limit = edit->property(kDesignLimit).toInt();
    if (limit > 0 && text.size() <= limit && edit->maxLength() != limit) edit->setMaxLength(limit);
  });
  return edit;
}

void SetEditText(QLineEdit* edit, const QString& text) {
  const int limit = edit->property(kDesignLimit).toInt();
  if (limit > 0) edit->setMaxLength(std::max<int>(limit, text.size()));
  edit->setText(text);
}

void SetLimitedText(QLineEdit* edit, const QString& text, int limit) {
  edit->setProperty(kDesignLimit, limit);
  SetEditText(edit, text);
}

QPushButton* NamedPlainButton(QWidget* parent, const char* name) {
  QPushButton* button = Named(new QPushButton(parent), name);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

PagedFrame NewPagedFrame(QWidget* window, int tabHeight, int barHeight) {
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  PagedFrame frame;
  frame.pages = Named(NewPageControl(window, tabHeight, 12), "cxPageControl1");
  outer->addWidget(frame.pages, 1);
  frame.bar = Named(new QWidget(window), "BOTTOMBAR");
  frame.bar->setMinimumHeight(barHeight);
  outer->addWidget(frame.bar);
  frame.buttons = new QHBoxLayout(frame.bar);
  frame.buttons->setContentsMargins(12, 8, 12, 10);
  return frame;
}

QValidator::State KeyRuleValidator::validate(QString& text, int&) const {
  // Text the program puts in (setText clears the modified mark) is its own, in whatever form
  // it chose; only what the user brings in is held to the rule.
  const auto* entry = qobject_cast<const QLineEdit*>(parent());
  if (entry && !entry->isModified()) return Acceptable;
  if (KeyAccepted(text.toStdString(), separators_)) return Acceptable;
  platform_.Beep();
  return Invalid;
}

namespace {

// Typed keys outside the key rule are dropped before the field sees them.
class KeyRuleFilter : public QObject {
 public:
  KeyRuleFilter(const Separators& separators, QObject* parent)
      : QObject(parent), separators_(separators) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    return !typed.isEmpty() && !KeyAccepted(typed.toStdString(), separators_);
  }

 private:
  const Separators& separators_;
};

}  // namespace

void MakeNumericEntry(QLineEdit* entry, const Separators& separators, Platform& platform) {
  entry->installEventFilter(new KeyRuleFilter(separators, entry));
  entry->setValidator(new KeyRuleValidator(separators, platform, entry));
}

QWidget* FocusFirstField(QWidget* container) {
  QWidget* w = container;
  do {
    w = w->nextInFocusChain();
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                       qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w);
    if (field && container->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(container) &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return w;
    }
  } while (w && w != container);
  return nullptr;
}

QLabel* NamedLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // custom titles and customer texts show as typed
  if (alignment) label->setAlignment(alignment);
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  widget->setPalette(p);
}

void SetBold(QWidget* widget) {
  QFont f = widget->font();
  f.setBold(true);
  widget->setFont(f);
}

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  SetTextColour(this, Qt::blue);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace wattora
