// The window's own style sheet: a complete dark theme (grey gradient fills,
// light text) for every kind of control the window and its message boxes
// use. The edit's and the memo's text is #EAEAEA, and the memo's selection
// keeps its colours when the memo loses focus.
#pragma once

#include <QColor>
#include <QString>

namespace matchwright::app {

// Colours that other code and the tests rely on.
inline constexpr const char* kEditTextColor = "#eaeaea";
inline constexpr const char* kSelectionColor = "#2f65a8";

QString DarkStyleSheet();

// Backgrounds of the live matches in the memo, alternating so that adjacent
// matches stay apart (AMatch: the match's number).
QColor MatchColor(int AMatch);
// The tint of capture group AGroup (1 up), lighter than the matches' colours
// and light text still readable on it; the pattern's group marks use the
// same tint, so a group and its captures look alike.
QColor GroupColor(int AGroup);
// The stronger mark of the group under the mouse, in the memo and pattern.
QColor HoverColor();
// The bar that marks an empty match in the memo.
QColor EmptyMatchColor();

}  // namespace matchwright::app
