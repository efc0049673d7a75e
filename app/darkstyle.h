// The window's own style sheet: a complete dark theme (grey gradient fills,
// light text) for every kind of control the window and its message boxes
// use. The edit's and the memo's text is #EAEAEA, and the memo's selection
// keeps its colours when the memo loses focus.
#pragma once

#include <QString>

namespace matchwright::app {

// Colours that other code and the tests rely on.
inline constexpr const char* kEditTextColor = "#eaeaea";
inline constexpr const char* kSelectionColor = "#2f65a8";

QString DarkStyleSheet();

}  // namespace matchwright::app
