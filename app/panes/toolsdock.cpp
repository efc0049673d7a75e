#include "toolsdock.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <algorithm>

#include "toolpane.h"

namespace matchwright::app {

namespace {

// The dock's width when it first opens beside the window.
constexpr int kToolsWidth = 460;

}  // namespace

TToolsDock::TToolsDock(QWidget* AParent) : QDockWidget(QStringLiteral("Tools"), AParent) {
    setObjectName(kToolsDockName);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(kToolTabsName);
    FTabs->setDocumentMode(true);
    setWidget(FTabs);
    resize(kToolsWidth, height());
    hide();
}

void TToolsDock::AddPane(TToolPane* APane) {
    FPanes.push_back(APane);
    FTabs->addTab(APane, APane->Title());
    connect(APane, &TToolPane::selectInPattern, this, &TToolsDock::PaneSelectsInPattern);
    connect(APane, &TToolPane::selectInText, this, &TToolsDock::selectInText);
    connect(APane, &TToolPane::insertIntoPattern, this, &TToolsDock::insertIntoPattern);
}

void TToolsDock::ShowPane(TToolPane* APane) {
    SetShown(true);
    raise();
    FTabs->setCurrentWidget(APane);
}

void TToolsDock::SetShown(bool AShown) {
    if (AShown == isVisible()) return;
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    const bool beside = window && !isFloating() && window->isVisible() &&
                        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
    if (!beside) {
        setVisible(AShown);
        return;
    }
    QWidget* client = window->centralWidget();
    const int clientWidth = client->width();
    if (AShown) {
        const int width = std::max(FLastWidth, kToolsWidth);
        setVisible(true);
        window->resize(window->width() + width, window->height());
        window->resizeDocks({this}, {width}, Qt::Horizontal);
    } else {
        FLastWidth = width();
        setVisible(false);
        window->resize(window->width() - FLastWidth, window->height());
    }
    // The separator and frames take a few more units: settle the layout and
    // give the client area back exactly what it had.
    window->layout()->activate();
    window->resize(window->width() + clientWidth - client->width(), window->height());
    window->layout()->activate();
}

void TToolsDock::FillMenu(QMenu& AMenu) {
    FShowAction = AMenu.addAction(QStringLiteral("&Show tools"));
    FShowAction->setObjectName(QStringLiteral("actShowTools"));
    FShowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    FShowAction->setCheckable(true);
    FShowAction->setChecked(isVisible());
    connect(FShowAction, &QAction::triggered, this, [this](bool AOn) { SetShown(AOn); });
    // The dock's own close button hides it too.
    connect(this, &QDockWidget::visibilityChanged, FShowAction,
            [this] { FShowAction->setChecked(!isHidden()); });
    AMenu.addSeparator();
    for (TToolPane* pane : FPanes) {
        QAction* action = AMenu.addAction(pane->Title(), this, [this, pane] { ShowPane(pane); });
        action->setObjectName(QStringLiteral("actTool_") + pane->objectName());
    }
}

void TToolsDock::SetInput(const TToolInput& AInput) {
    for (TToolPane* pane : FPanes) pane->SetInput(AInput);
}

void TToolsDock::PatternCaretMoved(int APos) {
    if (FPaneSelecting) return;
    for (TToolPane* pane : FPanes) pane->PatternCaretMoved(APos);
}

void TToolsDock::PaneSelectsInPattern(int AStart, int ALength) {
    FPaneSelecting = true;
    emit selectInPattern(AStart, ALength);
    FPaneSelecting = false;
    for (TToolPane* pane : FPanes) pane->PatternSelected(AStart, ALength);
}

void TToolsDock::SaveSession(QSettings& ASettings) const {
    ASettings.setValue(QStringLiteral("tools/visible"), isVisible());
    ASettings.setValue(QStringLiteral("tools/current"),
                       FTabs->currentWidget() ? FTabs->currentWidget()->objectName() : QString());
    for (const TToolPane* pane : FPanes) {
        ASettings.beginGroup(QStringLiteral("tools/") + pane->objectName());
        pane->SaveSession(ASettings);
        ASettings.endGroup();
    }
}

void TToolsDock::RestoreSession(QSettings& ASettings) {
    for (TToolPane* pane : FPanes) {
        ASettings.beginGroup(QStringLiteral("tools/") + pane->objectName());
        pane->RestoreSession(ASettings);
        ASettings.endGroup();
        if (pane->objectName() == ASettings.value(QStringLiteral("tools/current")).toString())
            FTabs->setCurrentWidget(pane);
    }
    // The window's saved geometry already includes the dock's width.
    setVisible(ASettings.value(QStringLiteral("tools/visible"), false).toBool());
}

}  // namespace matchwright::app
