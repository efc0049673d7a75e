// The tools dock; declared in toolsdock.h.
#include "toolsdock.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "toolpane.h"

namespace matchwright::app {

namespace {

// The dock's width when it first opens beside the window.
constexpr int kToolsWidth = 460;

// A tab bar down the left side whose titles read across: every pane's tab
// in view at once, where a row of nine tabs would need scroll arrows.
class TSideTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // As wide as the widest title, so that the list is one column.
    QSize tabSizeHint(int /*AIndex*/) const override {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fontMetrics().horizontalAdvance(tabText(i)));
        return {widest + 24, fontMetrics().height() + 12};
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTab option;
        for (int i = 0; i < count(); ++i) {
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The label as a tab on top would draw it: unrotated.
            option.shape = QTabBar::RoundedNorth;
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
        }
    }
};

class TSideTabs : public QTabWidget {
public:
    explicit TSideTabs(QWidget* AParent) : QTabWidget(AParent) {
        setTabBar(new TSideTabBar(this));
        setTabPosition(QTabWidget::West);
    }
};

}  // namespace

TToolsDock::TToolsDock(QWidget* AParent) : QDockWidget(AParent) {
    setObjectName(kToolsDockName);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    FTabs = new TSideTabs(this);
    FTabs->setObjectName(kToolTabsName);
    FTabs->setDocumentMode(true);
    FTabs->setUsesScrollButtons(false);
    setWidget(FTabs);
    resize(kToolsWidth, height());
    Retranslate();
    hide();
}

void TToolsDock::Retranslate() {
    setWindowTitle(tr("Tools"));
    for (std::size_t i = 0; i < FPanes.size(); ++i)
        FTabs->setTabText(static_cast<int>(i), FPanes[i]->Title());
    if (FShowAction != nullptr) FShowAction->setText(tr("&Show tools"));
    for (const auto& [pane, action] : FPaneActions) action->setText(pane->Title());
}

void TToolsDock::changeEvent(QEvent* AEvent) {
    QDockWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::LanguageChange) Retranslate();
}

void TToolsDock::closeEvent(QCloseEvent* AEvent) {
    // The dock's own close button gives the window its width back, as
    // Tools › Show tools does.
    AEvent->ignore();
    SetShown(false);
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
    const int windowWidth = window->width();
    if (AShown) {
        // The window grows by the dock's width as far as the screen has room
        // (moving left if it must); beyond that the dock covers the memo's
        // width instead.
        const int width = std::max(FLastWidth, kToolsWidth);
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const int growth = std::clamp(screen.width() - frame.width(), 0, width);
        setVisible(true);
        window->resize(windowWidth + growth, window->height());
        window->resizeDocks({this}, {width}, Qt::Horizontal);
        window->layout()->activate();
        FCovered = std::max(0, clientWidth - client->width());
        if (growth == width) {
            // The separator and frames take a few more units: give the
            // client area back exactly what it had.
            window->resize(window->width() + clientWidth - client->width(), window->height());
            window->layout()->activate();
            FCovered = 0;
        }
        FGrown = window->width() - windowWidth;
        const int overflow = window->frameGeometry().right() - screen.right();
        FMoved =
            overflow > 0 ? std::min(overflow, window->frameGeometry().left() - screen.left()) : 0;
        if (FMoved > 0) window->move(window->pos() - QPoint(FMoved, 0));
    } else {
        FLastWidth = width();
        setVisible(false);
        window->resize(windowWidth - FGrown, window->height());
        window->layout()->activate();
        // The client area gets back what the dock covered.
        window->resize(window->width() + clientWidth + FCovered - client->width(),
                       window->height());
        window->layout()->activate();
        if (FMoved > 0) window->move(window->pos() + QPoint(FMoved, 0));
        FGrown = FMoved = FCovered = 0;
    }
}

void TToolsDock::FillMenu(QMenu& AMenu) {
    FShowAction = AMenu.addAction(tr("&Show tools"));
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
        FPaneActions.emplace_back(pane, action);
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
