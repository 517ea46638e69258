#include "uikit/texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace wattora {

QString QText(const TextTable& table, std::string_view key) {
  return QString::fromStdString(table.GetText(key));
}

QString QCaption(const TextTable& table, std::string_view component) {
  return QString::fromStdString(table.Caption(component));
}

namespace {

// Tab pages carry their caption in the tab bar of their tab widget.
bool SetTabCaption(QWidget* page, const QString& text) {
  for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      const int index = tabs->indexOf(page);
      if (index >= 0) {
        tabs->setTabText(index, text);
        return true;
      }
      return false;
    }
  }
  return false;
}

void SetCaption(QObject* object, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(object)) return label->setText(text);
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->setText(text);
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->setTitle(text);
  if (auto* action = qobject_cast<QAction*>(object)) return action->setText(text);
  if (auto* menu = qobject_cast<QMenu*>(object)) return menu->setTitle(text);
  if (auto* widget = qobject_cast<QWidget*>(object)) {
    if (!SetTabCaption(widget, text)) widget->setWindowTitle(text);
  }
}

void SetHint(QObject* object, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(object)) return action->setToolTip(text);
  if (auto* widget = qobject_cast<QWidget*>(object)) widget->setToolTip(text);
}

void SetLines(QObject* object, const QString& property, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(object)) {
    const int current = combo->currentIndex();
    combo->clear();
    combo->addItems(text.split(','));
    combo->setCurrentIndex(current >= 0 && current < combo->count() ? current : 0);
    return;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(object)) return plain->setPlainText(text);
  if (auto* edit = qobject_cast<QTextEdit*>(object)) return edit->setPlainText(text);
  (void)property;
}

void SetOther(QObject* object, const QString& property, const QString& text) {
  if (property == QLatin1String("Text")) {
    if (auto* edit = qobject_cast<QLineEdit*>(object)) return edit->setText(text);
  }
  // Anything else (filters, link targets, formats) is read by the window's own code.
  object->setProperty(("wattora_" + property).toUtf8().constData(), text);
}

// Every named object of a window by name, as findChild finds them (each object's direct
// children, then each child's own, in order; the first of a name wins): one walk of the
// window instead of one walk per text.
class ComponentIndex {
 public:
  explicit ComponentIndex(QWidget* window) : window_(window) { Add(window); }
  QObject* Find(const QString& name) const {
    if (window_->objectName() == name) return window_;
    return byName_.value(name, nullptr);
  }

 private:
  void Add(const QObject* parent) {
    for (QObject* child : parent->children())
      if (!child->objectName().isEmpty() && !byName_.contains(child->objectName()))
        byName_.insert(child->objectName(), child);
    for (QObject* child : parent->children()) Add(child);
  }
  QWidget* window_;
  QHash<QString, QObject*> byName_;
};

}  // namespace

void ApplyTextTable(QWidget* window, const TextTable& table) {
  const QString className = QString::fromStdString(table.Window());
  const ComponentIndex components(window);
  for (const TextEntry& e : table.Entries()) {
    const QString key = QString::fromStdString(e.key);
    const QString text = QString::fromStdString(TextTable::ActiveText(e));
    if (e.section == "stCaptions") {
      if (key == className) {
        window->setWindowTitle(text);
      } else if (QObject* o = components.Find(key)) {
        SetCaption(o, text);
      }
    } else if (e.section == "stHints") {
      if (QObject* o = components.Find(key)) SetHint(o, text);
    } else if (e.section == "stMultiLines" || e.section == "stOtherStrings") {
      const int dot = key.indexOf('.');
      if (dot < 0) continue;
      QObject* o = components.Find(key.left(dot));
      if (!o) continue;
      if (e.section == "stMultiLines")
        SetLines(o, key.mid(dot + 1), text);
      else
        SetOther(o, key.mid(dot + 1), text);
    } else if (e.section == "stFonts" && key == className) {
      QFont font = window->font();
      font.setFamily(text);  // fontconfig gives the metric-compatible face
      window->setFont(font);
    }
  }
}

}  // namespace wattora
