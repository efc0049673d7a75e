// The pattern drawn, as the user meets it in the tools dock: boxes, frames,
// loop arcs and their badges for a pattern; selection shared with the
// pattern and the explanation; zoom; export to SVG and PNG; notes instead
// of a diagram for a bad or a huge pattern.
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "apptest.h"
#include "explainpane.h"
#include "railroadexport.h"
#include "railroadpane.h"
#include "railroadscene.h"
#include "toolsdock.h"

using matchwright::apptest::kPatience;
namespace app = matchwright::app;

namespace {

// "role label" of every box, frame and badge, sorted.
QStringList Boxes(QGraphicsScene* AScene) {
    // QGraphicsScene::items() lists items in stacking order, which says nothing about the pattern,
    // so the strings are sorted to let a test compare the whole list at once. Badges come first,
    // then boxes, then frames. Items with another role, such as loop arcs, are left out and have
    // to be checked separately.
    QStringList boxes;
    for (QGraphicsItem* item : AScene->items()) {
        const QString role = item->data(app::kRailRoleKey).toString();
        if (role == QStringLiteral("box") || role == QStringLiteral("frame") ||
            role == QStringLiteral("badge"))
            boxes << role + QLatin1Char(' ') + item->data(app::kRailLabelKey).toString();
    }
    boxes.sort();
    return boxes;
}

// Finds the first selectable item whose label equals ALabel exactly, quotes included, so a literal
// is looked up as 'd' and not as d. Returns nullptr when nothing matches; several callers use the
// result directly, so the label they ask for must be in the current diagram.
QGraphicsItem* ItemLabelled(QGraphicsScene* AScene, const QString& ALabel) {
    for (QGraphicsItem* item : AScene->items())
        if (item->flags() & QGraphicsItem::ItemIsSelectable &&
            item->data(app::kRailLabelKey).toString() == ALabel)
            return item;
    return nullptr;
}

}  // namespace

class TRailroadTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private slots:
    // Runs before each test. The window has to exist before Find can look up the pane, and the
    // pane before its scene can be taken. The scene pointer is fetched once and then used across
    // several patterns in a test, so the pane must refill the same scene rather than replace it.
    void init() {
        OpenWindow();
        FPane = Find<app::TRailroadPane>(app::kRailroadPaneName);
        FWindow->Tools()->ShowPane(FPane);
        FScene = FPane->Scene();
    }
    void cleanup() { CloseWindow(); }

    void aLazyLoopIsDrawnWithItsBoxes() {
        TypePattern(QStringLiteral("(a|bc)+?d"));
        QVERIFY(WaitForLiveSearch());
        QCOMPARE(Boxes(FScene),
                 (QStringList{QStringLiteral("badge 1 or more, lazy"), QStringLiteral("box 'a'"),
                              QStringLiteral("box 'bc'"), QStringLiteral("box 'd'"),
                              QStringLiteral("frame group 1")}));
        // The loop arc belongs to the repeat that the badge stands for, and
        // runs below the group it repeats.
        QGraphicsItem* badge = ItemLabelled(FScene, QStringLiteral("1 or more, lazy"));
        // The frame is the group without its quantifier, while the badge stands for the whole
        // repeat.
        QGraphicsItem* group = ItemLabelled(FScene, QStringLiteral("group 1"));
        QVERIFY(badge != nullptr && group != nullptr);
        int loops = 0;
        for (QGraphicsItem* item : FScene->items()) {
            if (item->data(app::kRailRoleKey).toString() != QStringLiteral("loop")) continue;
            ++loops;
            QCOMPARE(item->data(app::kRailNodeKey), badge->data(app::kRailNodeKey));
            // Scene y grows downwards, so the larger bottom is the lower one.
            QVERIFY(item->sceneBoundingRect().bottom() > group->sceneBoundingRect().bottom());
        }
        // Without this count the checks in the loop would also pass for a diagram that has no arc.
        QCOMPARE(loops, 1);
        // No box overlaps another, and every box lies inside the frames
        // around it.
        const QList<QGraphicsItem*> items = FScene->items();
        // Compares each box with the others and skips itself, since a rectangle intersects itself.
        // Boxes that merely share an edge do not count as intersecting.
        for (QGraphicsItem* a : items)
            for (QGraphicsItem* b : items)
                if (a != b && a->data(app::kRailRoleKey).toString() == QStringLiteral("box") &&
                    b->data(app::kRailRoleKey).toString() == QStringLiteral("box"))
                    QVERIFY(!a->sceneBoundingRect().intersects(b->sceneBoundingRect()));
        QVERIFY(group->sceneBoundingRect().contains(
            ItemLabelled(FScene, QStringLiteral("'bc'"))->sceneBoundingRect()));
    }

    void selectionIsSharedWithThePatternAndTheExplanation() {
        TypePattern(QStringLiteral("(a|bc)+?d"));
        QVERIFY(WaitForLiveSearch());
        auto* rows = Find<QTreeWidget>(app::kExplainTreeName);
        ItemLabelled(FScene, QStringLiteral("1 or more, lazy"))->setSelected(true);
        // The badge selects the repeat with its quantifier, eight characters, and not just the
        // "+?" it describes. The checks follow at once with no wait, so the selection has to
        // travel synchronously.
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("(a|bc)+?"));
        QVERIFY(rows->currentItem() != nullptr);
        QCOMPARE(rows->currentItem()->text(1), QStringLiteral("(a|bc)+?"));
        // A row chosen in the explanation selects the box, through the pattern.
        rows->setCurrentItem(
            rows->findItems(QStringLiteral("d"), Qt::MatchExactly | Qt::MatchRecursive, 1).front());
        QCOMPARE(Pattern()->selectedText(), QStringLiteral("d"));
        // Exactly one item: the badge selected earlier must have been deselected.
        QCOMPARE(FScene->selectedItems().size(), 1);
        QCOMPARE(FScene->selectedItems().front()->data(app::kRailLabelKey).toString(),
                 QStringLiteral("'d'"));
        // The caret in the pattern selects the box around it.
        Pattern()->setCursorPosition(4);
        // Offset 4 of "(a|bc)+?d" lies between b and c, inside the literal.
        QCOMPARE(FScene->selectedItems().front()->data(app::kRailLabelKey).toString(),
                 QStringLiteral("'bc'"));
        // The group and its repeat both begin at offset 0; the group's frame is the one expected.
        Pattern()->setCursorPosition(0);
        QCOMPARE(FScene->selectedItems().front()->data(app::kRailLabelKey).toString(),
                 QStringLiteral("group 1"));
    }

    void zoomsWithButtonsAndCtrlWheel() {
        TypePattern(QStringLiteral("a+b"));
        QVERIFY(WaitForLiveSearch());
        Find<QToolButton>("btnRailZoomIn")->click();
        // One step is a factor of 1.25: 1.0 goes to 1.25, then two steps out give 1.0 and 0.8.
        QCOMPARE(FPane->ZoomLevel(), 1.25);
        Find<QToolButton>("btnRailZoomOut")->click();
        Find<QToolButton>("btnRailZoomOut")->click();
        QCOMPARE(FPane->ZoomLevel(), 0.8);
        auto* view = Find<QGraphicsView>(app::kRailroadViewName);
        QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        // A scroll area gets its wheel events through the viewport, so the event goes there. An
        // angle of 120 is one notch, which takes 0.8 back to 1.0.
        QApplication::sendEvent(view->viewport(), &wheel);
        QCOMPARE(FPane->ZoomLevel(), 1.0);
        for (int i = 0; i < 30; ++i) FPane->Zoom(2);
        // Repeated zooming must stop at the upper limit of 8.0.
        QCOMPARE(FPane->ZoomLevel(), 8.0);
        Find<QToolButton>("btnRailFit")->click();
        // The fitted level depends on the size of the view, so just the upper limit is checked.
        QVERIFY(FPane->ZoomLevel() <= 8.0);
    }

    void exportsWriteValidFiles() {
        TypePattern(QStringLiteral("^(?=.*\\d)(?!.*\\s)[\\w.+-]++@\\w+\\.\\w{2,}$"));
        QVERIFY(WaitForLiveSearch());
        QTemporaryDir dir;
        QString error;
        const QString svg = dir.filePath(QStringLiteral("diagram.svg"));
        QVERIFY2(app::ExportRailroadSvg(*FScene, svg, error), qPrintable(error));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        // Both sizes are rounded to whole units before comparing, as the scene's may be
        // fractional.
        QCOMPARE(renderer.viewBoxF().size().toSize(), FScene->sceneRect().size().toSize());
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("possessive"));  // the badge's text

        const QString png = dir.filePath(QStringLiteral("diagram.png"));
        QVERIFY2(app::ExportRailroadPng(*FScene, png, error), qPrintable(error));
        QImage image(png);
        QVERIFY(!image.isNull());
        // The PNG has two pixels per scene unit in each direction.
        QCOMPARE(image.size(), (FScene->sceneRect().size() * 2).toSize());
        // A pixel near the corner shows that the background was painted and not left transparent.
        QCOMPARE(image.pixelColor(1, 1), app::RailroadBackground());

        // The directory does not exist in the fresh temporary folder, so the export must return
        // false and fill in the error.
        QVERIFY(!app::ExportRailroadPng(*FScene, dir.filePath(QStringLiteral("no/such/dir.png")),
                                        error));
        QVERIFY(!error.isEmpty());
    }

    void aBadOrHugePatternShowsANote() {
        auto* note = Find<QLabel>(app::kRailroadNoteName);
        // The look-behind has no upper bound on its length, so the pattern is refused and the note
        // quotes it.
        TypePattern(QStringLiteral("a(?<=b+)"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), kPatience);
        QVERIFY(note->text().contains(QStringLiteral("a(?<=b+)")));
        QVERIFY(FScene->items().isEmpty());

        QString pattern = QStringLiteral("(a");
        // Makes 2501 alternatives in 5003 characters: a valid pattern, but too large a diagram.
        for (int i = 0; i < 2500; ++i) pattern += QStringLiteral("|b");
        Pattern()->setText(pattern + QLatin1Char(')'));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("too many to draw")),
                                 kPatience);
        QVERIFY(FScene->items().isEmpty());

        TypePattern(QStringLiteral("ab"));
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), kPatience);
        // The scene is filled again after two notes, and the literal run "ab" makes one box.
        QCOMPARE(Boxes(FScene), QStringList{QStringLiteral("box 'ab'")});
    }

    // The deepest nesting the engine accepts is drawn, one frame in the
    // next, and the caret at the bottom finds the innermost box.
    void theDeepestNestingIsDrawn() {
        // Groups are numbered by their opening parenthesis, so group 1 is the outermost frame and
        // group 1000 the one right around x.
        const QString pattern =
            QString(1000, QLatin1Char('(')) + QLatin1Char('x') + QString(1000, QLatin1Char(')'));
        Pattern()->setText(pattern);
        QVERIFY(WaitForLiveSearch());
        QTRY_VERIFY_WITH_TIMEOUT(ItemLabelled(FScene, QStringLiteral("group 1000")) != nullptr,
                                 kPatience);
        QGraphicsItem* inner = ItemLabelled(FScene, QStringLiteral("'x'"));
        QVERIFY(ItemLabelled(FScene, QStringLiteral("group 1"))
                    ->sceneBoundingRect()
                    .contains(inner->sceneBoundingRect()));
        // Offset 1000 is just after the last opening parenthesis and before x.
        Pattern()->setCursorPosition(1000);
        QCOMPARE(FScene->selectedItems(), QList<QGraphicsItem*>{inner});
    }

private:
    // Both pointers are borrowed from the open window and set again by init for each test; the
    // test never deletes them.
    app::TRailroadPane* FPane = nullptr;
    QGraphicsScene* FScene = nullptr;
};

MW_APP_TEST(TRailroadTest);

#include "railroad_test.moc"
