// The pattern history; declared in patternhistory.h.
#include "patternhistory.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace matchwright::app {

namespace {

// A small down arrow; the style sheet gives the edit no icon of its own.
QIcon ArrowIcon() {
    QPixmap pixmap(12, 12);
    // A new pixmap's contents are undefined, so it is cleared before the arrow is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb0, 0xb4, 0xba));
    painter.drawPolygon(QPolygon({QPoint(2, 4), QPoint(10, 4), QPoint(6, 9)}));
    return QIcon(pixmap);
}

}  // namespace

// The edit is the parent of both this object and the menu, so it deletes them with itself.
TPatternHistory::TPatternHistory(QLineEdit* AEdit)
    : QObject(AEdit), FEdit(AEdit), FMenu(new QMenu(AEdit)) {
    setObjectName(QStringLiteral("PatternHistory"));
    FMenu->setObjectName(QStringLiteral("mnuHistory"));
    FOpen = FEdit->addAction(ArrowIcon(), QLineEdit::TrailingPosition);
    FOpen->setObjectName(QStringLiteral("actHistory"));
    // Needs FOpen, so it comes after the action is created.
    Retranslate();
    FOpen->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Alt+Down works only while the edit has the focus, which leaves the keys free elsewhere in
    // the window.
    FOpen->setShortcutContext(Qt::WidgetShortcut);
    connect(FOpen, &QAction::triggered, this, &TPatternHistory::Popup);
    // The pattern comes from the action's data, because its visible text is shortened and escaped.
    connect(FMenu, &QMenu::triggered, this, [this](QAction* AChosen) {
        FEdit->setText(AChosen->data().toString());
        FEdit->setFocus();
    });
}

// A pattern already in the list moves to the front: adding C to A, B, C gives C, A, B. Empty
// patterns are ignored, and the oldest entries drop off the end.
void TPatternHistory::Add(const QString& APattern) {
    if (APattern.isEmpty()) return;
    FEntries.removeAll(APattern);
    FEntries.prepend(APattern);
    while (FEntries.size() > kHistorySize) FEntries.removeLast();
}

// Add puts each entry in front, so walking backwards keeps the order: A, B, C is added as C, B, A.
// Of duplicates, the one nearest the front keeps its place.
void TPatternHistory::SetEntries(const QStringList& AEntries) {
    FEntries.clear();
    for (auto it = AEntries.crbegin(); it != AEntries.crend(); ++it) Add(*it);
}

// The menu is filled afresh at each opening, so Add and SetEntries need not touch it.
void TPatternHistory::Popup() {
    FMenu->clear();
    if (FEntries.isEmpty())
        FMenu->addAction(QStringLiteral("(no patterns yet)"))->setEnabled(false);
    for (const QString& pattern : FEntries) {
        // Shown on one line however long or many-lined the pattern is.
        QString shown = pattern.left(120);
        shown.replace(QLatin1Char('\n'), QChar(0x21B5));
        // A single "&" in a menu text marks a shortcut letter, so "a&b" is passed as "a&&b".
        // Doubling after the cut to 120 characters keeps a pair from being split.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        FMenu->addAction(shown)->setData(pattern);
    }
    // Set at each opening because the edit may have been resized since the last one.
    FMenu->setMinimumWidth(FEdit->width());
    FMenu->popup(FEdit->mapToGlobal(QPoint(0, FEdit->height())));
}

void TPatternHistory::Retranslate() {
    FOpen->setToolTip(QCoreApplication::translate("TPatternHistory", "Recent patterns (Alt+Down)"));
}

}  // namespace matchwright::app
