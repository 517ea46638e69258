#include "uikit/scaling.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace wattora {

void UseDesignFont(QWidget* window) {
  QFont f = window->font();
  f.setFamily(QStringLiteral("Arial"));
  f.setPointSize(8);
  window->setFont(f);
}

void SetAnchors(QWidget* control, int anchors) {
  control->setProperty("wattora_anchors", anchors);
}

void SetControlAlign(QWidget* control, ControlAlign align) {
  control->setProperty("wattora_align", static_cast<int>(align));
}

namespace {

int Anchors(const QWidget* w) {
  const QVariant v = w->property("wattora_anchors");
  return v.isValid() ? v.toInt() : (AnchorLeft | AnchorTop);
}

ControlAlign AlignOf(const QWidget* w) {
  const QVariant v = w->property("wattora_align");
  return v.isValid() ? static_cast<ControlAlign>(v.toInt()) : ControlAlign::None;
}

bool IsSingleLineText(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr;
}

struct Scaler {
  int m, d;
  int operator()(int v) const { return (v * m + d / 2) / d; }
};

// One axis of a control that is not aligned. The far margin is the one the control had before
// its parent grew: anchors keep it while the parent is resized.
void ScaleAxis(const Scaler& scale, int oldParentSize, int parentSize, int& pos, int& size,
               bool nearAnchor, bool farAnchor, bool keepSize) {
  const int margin = oldParentSize - size - pos;
  if (nearAnchor) {
    pos = scale(pos);
    if (!keepSize) size = farAnchor ? (parentSize - pos) - scale(margin) : scale(size);
  } else if (farAnchor) {
    if (!keepSize) size = scale(size);
    pos = (parentSize - size) - scale(margin);
  } else {
    pos = scale(pos);
    if (!keepSize) size = scale(size);
  }
}

// The parent's size before and after scaling: a window not yet shown may report either.
void ScaleChildren(QWidget* parent, QSize oldSize, QSize parentSize, const Scaler& scale) {
  const bool laidOut = parent->layout() != nullptr;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    if (!laidOut) {
      const int W = parentSize.width(), H = parentSize.height();
      const int oldW = oldSize.width(), oldH = oldSize.height();
      QRect g = w->geometry();
      int x = g.x(), y = g.y(), width = g.width(), height = g.height();
      const int a = Anchors(w);
      const bool keepHeight = IsSingleLineText(w);
      switch (AlignOf(w)) {
        case ControlAlign::Left:
        case ControlAlign::Right: {
          const bool stretch =
              AlignOf(w) == ControlAlign::Left ? (a & AnchorRight) : (a & AnchorLeft);
          width = stretch ? W - scale(oldW - width) : scale(width);
          break;
        }
        case ControlAlign::Top:
        case ControlAlign::Bottom: {
          const bool stretch =
              AlignOf(w) == ControlAlign::Top ? (a & AnchorBottom) : (a & AnchorTop);
          if (!keepHeight) height = stretch ? H - scale(oldH - height) : scale(height);
          break;
        }
        case ControlAlign::Client:
          break;
        case ControlAlign::None:
          ScaleAxis(scale, oldW, W, x, width, a & AnchorLeft, a & AnchorRight, false);
          ScaleAxis(scale, oldH, H, y, height, a & AnchorTop, a & AnchorBottom, keepHeight);
          break;
      }
      const QSize old = w->size();
      w->setGeometry(x, y, width, height);
      ScaleChildren(w, old, QSize(width, height), scale);
    } else {
      ScaleChildren(w, w->size(), w->size(), scale);
    }
  }
}

}  // namespace

void ScaleFormToScreen(QWidget* form, int designDpi, int screenDpi) {
  if (!form) return;
  if (screenDpi <= 0) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    screenDpi = screen ? qRound(screen->logicalDotsPerInch()) : designDpi;
  }
  if (screenDpi == designDpi || designDpi <= 0) return;
  const Scaler scale{screenDpi, designDpi};
  const QSize old = form->size();
  const QSize size(scale(old.width()), scale(old.height()));
  if (form->minimumSize() == form->maximumSize())
    form->setFixedSize(size);  // a fixed-size window refuses a plain resize
  else
    form->resize(size);
  ScaleChildren(form, old, size, scale);
}

}  // namespace wattora
