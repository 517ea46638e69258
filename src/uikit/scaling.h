#pragma once
// Windows laid out at 96 dpi in Arial 8 pt, scaled to the screen.
#include <QWidget>

namespace wattora {

// Arial 8 pt: the windows were laid out for it at 96 dpi.
void UseDesignFont(QWidget* window);

// Anchors and alignment of a control placed without a layout, as the scaling reads them.
enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
enum class ControlAlign { None, Left, Right, Top, Bottom, Client };
void SetAnchors(QWidget* control, int anchors);
void SetControlAlign(QWidget* control, ControlAlign align);

// Scales a window designed at `designDpi` to the screen (or to `screenDpi` when given).
// Controls managed by a layout follow their layout; placed controls follow their anchors.
void ScaleFormToScreen(QWidget* form, int designDpi = 96, int screenDpi = 0);

}  // namespace wattora
