#pragma once
// A window's texts: its table applied by object name, and table entries as QStrings.
#include <QString>
#include <QWidget>
#include <string_view>

#include "core/texttable.h"
#include "qtext/qstrings.h"

namespace wattora {

// UTF-8 text of the active language as a QString.
QString QText(const TextTable& table, std::string_view key);
QString QCaption(const TextTable& table, std::string_view component);

// Captions, hints, list items, other strings and the font of `window`'s table, by object name.
// The window title is the entry keyed by the window's class name.
void ApplyTextTable(QWidget* window, const TextTable& table);

}  // namespace wattora
