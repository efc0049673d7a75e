// TToolsDock: the dock that holds the tool panes, one tab each, the tabs in
// a list down its left side so that every one is in view. It starts
// hidden, so that the window keeps its design layout until the user asks for
// the tools (Tools › Show tools, or a tool's own entry in that menu); the
// window remembers whether it was open and which tab was current. Opening
// it never pushes the window off the screen.
#pragma once

#include <QDockWidget>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QSettings;
class QTabWidget;

namespace matchwright::app {

struct TToolInput;
class TToolPane;

// Object names, by which tests and style rules find the dock's parts.
inline constexpr const char* kToolsDockName = "dkTools";
inline constexpr const char* kToolTabsName = "tabTools";

class TToolsDock : public QDockWidget {
    Q_OBJECT

public:
    explicit TToolsDock(QWidget* AParent = nullptr);

    // Takes APane into a tab of its own; the pane's object name keys its
    // part of the session.
    void AddPane(TToolPane* APane);
    const std::vector<TToolPane*>& Panes() const { return FPanes; }
    // Shows the dock with APane's tab current.
    void ShowPane(TToolPane* APane);
    // Shows or hides the dock. Docked beside the window's client area, it
    // widens the window by its own width (and gives it back), so the
    // pattern, memo and grid keep their size.
    void SetShown(bool AShown);
    // Fills AMenu with "Show tools" and one entry per pane.
    void FillMenu(QMenu& AMenu);

    void SetInput(const TToolInput& AInput);
    // The title, tab and menu texts in the interface's language.
    void Retranslate();
    // Caret moves that a pane's own selectInPattern causes reach the panes
    // as one PatternSelected with the whole selection instead.
    void PatternCaretMoved(int APos);
    void SaveSession(QSettings& ASettings) const;
    void RestoreSession(QSettings& ASettings);

signals:
    // What any pane asks of the window (see TToolPane).
    void selectInPattern(int AStart, int ALength);
    void selectInText(int AStart, int ALength);
    // ACaret: where the caret goes within AText afterwards (-1: after it),
    // with ASelect units from there selected.
    void insertIntoPattern(const QString& AText, int ACaret, int ASelect);

protected:
    void changeEvent(QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void PaneSelectsInPattern(int AStart, int ALength);

    QTabWidget* FTabs = nullptr;
    bool FPaneSelecting = false;  // inside PaneSelectsInPattern
    QAction* FShowAction = nullptr;
    int FLastWidth = 0;  // the dock's width when it was last hidden
    // What showing the dock did, undone when it hides: the window's growth,
    // how far it moved left to stay on the screen, and how much of the
    // client area's width the dock covers where the screen had no room.
    int FGrown = 0;
    int FMoved = 0;
    int FCovered = 0;
    std::vector<TToolPane*> FPanes;
    std::vector<std::pair<TToolPane*, QAction*>> FPaneActions;  // the menu's entries
};

// Creates every tool pane into ADock (toolpanes.cpp).
void AddToolPanes(TToolsDock& ADock);

}  // namespace matchwright::app
