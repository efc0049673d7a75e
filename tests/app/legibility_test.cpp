// What a user can read: the window, the grid with a row, the dock on each
// pane, a message box and the file dialog are rendered as they are shown,
// and every text in them (cells, headers, tree rows, labels, button texts,
// check boxes, tabs) must stand out from what is behind it by at least
// 4.5:1 (WCAG AA; disabled controls are exempt), and no button may be
// shorter than a line of its text or narrower than its label.
//
// The contrast is read off the rendered pixels, not off the style sheet: a
// text's background is the commonest colour of its rectangle and its colour
// the one farthest from that, so a rule that goes missing, a palette that
// wins over the sheet or a gradient that swallows the text all show.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>
#include <map>

#include "apptest.h"
#include "comparepane.h"
#include "language.h"
#include "toolpane.h"
#include "toolsdock.h"

using matchwright::apptest::kPatience;

namespace {

double Channel(int AValue) {
    const double c = AValue / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb AColor) {
    return 0.2126 * Channel(qRed(AColor)) + 0.7152 * Channel(qGreen(AColor)) +
           0.0722 * Channel(qBlue(AColor));
}

double Contrast(QRgb A, QRgb B) {
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of the text drawn inside ARect of AImage: its commonest
// colour (ABackground) against the colour farthest from it (AText).
double TextContrast(const QImage& AImage, QRect ARect, QRgb& AText, QRgb& ABackground) {
    ARect = ARect.intersected(AImage.rect());
    if (ARect.isEmpty()) return 21.0;
    std::map<QRgb, int> counts;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            ++counts[AImage.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = -1;
    for (auto [color, count] : counts)
        if (count > most) most = count, background = color;
    double best = 1.0;
    AText = ABackground = background;
    for (auto [color, count] : counts)
        if (Contrast(color, background) > best) best = Contrast(color, background), AText = color;
    return best;
}

QString PlainText(QString AText) {
    if (Qt::mightBeRichText(AText)) {
        QTextDocument doc;
        doc.setHtml(AText);
        AText = doc.toPlainText();
    }
    return AText.remove(QLatin1Char('&')).trimmed();
}

// One text a user reads and where it is drawn in the grabbed top level.
struct TText {
    QString What;
    QRect Rect;
};

// Walks every visible, enabled widget of ATop and lists the texts in it;
// AFaults receives the buttons too small for their labels.
std::vector<TText> TextsOf(QWidget* ATop, QStringList& AFaults) {
    std::vector<TText> texts;
    auto onTop = [&](QWidget* w, QRect r) { return QRect(w->mapTo(ATop, r.topLeft()), r.size()); };
    auto name = [](QWidget* w, const QString& text) {
        return QStringLiteral("%1 '%2' (%3)")
            .arg(QString::fromLatin1(w->metaObject()->className()), text.left(40), w->objectName());
    };
    const QRect visibleTop = ATop->rect();
    for (QWidget* w : ATop->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ATop) || !w->isEnabled() || w->window() != ATop) continue;
        const QRect shown = onTop(w, w->rect()).intersected(visibleTop);
        if (shown.isEmpty()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = PlainText(label->text());
            if (!text.isEmpty()) texts.push_back({name(w, text), onTop(w, label->contentsRect())});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = PlainText(button->text());
            auto* tool = qobject_cast<QToolButton*>(w);
            if (text.isEmpty() ||
                (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            if (qobject_cast<QTabBar*>(w->parentWidget()) != nullptr) continue;  // scroll arrows
            // Inside the frame: on a small button the frame's pixels would
            // outnumber any one shade of a gradient fill.
            QRect textRect = w->rect().adjusted(3, 3, -3, -3);
            if (qobject_cast<QCheckBox*>(w) != nullptr ||
                qobject_cast<QRadioButton*>(w) != nullptr) {
                QStyleOptionButton option;
                option.initFrom(w);
                option.text = button->text();
                textRect = w->style()->subElementRect(qobject_cast<QCheckBox*>(w) != nullptr
                                                          ? QStyle::SE_CheckBoxContents
                                                          : QStyle::SE_RadioButtonContents,
                                                      &option, w);
            }
            const QFontMetrics metrics(w->font());
            if (w->height() < metrics.height())
                AFaults << QStringLiteral("%1: %2 px high, its text needs %3")
                               .arg(name(w, text))
                               .arg(w->height())
                               .arg(metrics.height());
            const bool box =
                qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr;
            const int room = box ? textRect.width() : w->width() - 4;
            if (room < metrics.horizontalAdvance(text))
                AFaults << QStringLiteral("%1: %2 px wide, its label needs %3")
                               .arg(name(w, text))
                               .arg(room)
                               .arg(metrics.horizontalAdvance(text));
            texts.push_back({name(w, text), onTop(w, textRect)});
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            QAbstractItemModel* model = header->model();
            if (model == nullptr) continue;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i)) continue;
                const QString text =
                    model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const int at = header->sectionViewportPosition(i), size = header->sectionSize(i);
                QRect r = header->orientation() == Qt::Horizontal
                              ? QRect(at, 0, size, header->height())
                              : QRect(0, at, header->width(), size);
                r = r.intersected(header->viewport()->rect());
                if (!r.isEmpty()) texts.push_back({name(w, text), onTop(header->viewport(), r)});
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            if (model == nullptr) continue;
            const QRect port = view->viewport()->rect();
            for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 60); ++row) {
                for (int col = 0; col < model->columnCount(view->rootIndex()); ++col) {
                    const QModelIndex index = model->index(row, col, view->rootIndex());
                    const QString text = PlainText(index.data(Qt::DisplayRole).toString());
                    const QRect r = view->visualRect(index).intersected(port);
                    if (text.isEmpty() || r.isEmpty()) continue;
                    texts.push_back({name(w, text), onTop(view->viewport(), r)});
                }
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            const QFontMetrics metrics(tabs->font());
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i)) continue;
                const QString text = PlainText(tabs->tabText(i));
                const QRect r = tabs->tabRect(i);
                // Tabs down a side carry their titles across in this window.
                if (r.width() < metrics.horizontalAdvance(text))
                    AFaults << QStringLiteral("%1: tab %2 px wide, its title needs %3")
                                   .arg(name(w, text))
                                   .arg(r.width())
                                   .arg(metrics.horizontalAdvance(text));
                if (!r.intersects(tabs->rect()))
                    AFaults << QStringLiteral("%1: tab out of sight").arg(name(w, text));
                texts.push_back({name(w, text), onTop(w, r)});
            }
        }
    }
    return texts;
}

// Every legibility fault of ATop as it is rendered now. With MW_SHOTS set
// to a folder, the rendering is saved there as AWhere.png to be looked at.
QStringList LegibilityFaults(QWidget* ATop, const QString& AWhere) {
    QStringList faults;
    const std::vector<TText> texts = TextsOf(ATop, faults);
    const QImage image = ATop->grab().toImage();
    if (const QString shots = qEnvironmentVariable("MW_SHOTS"); !shots.isEmpty())
        image.save(QDir(shots).filePath(
            QString(AWhere).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".png")));
    for (const TText& text : texts) {
        QRgb fore = 0, back = 0;
        const double contrast = TextContrast(image, text.Rect, fore, back);
        if (contrast < 4.5)
            faults << QStringLiteral("%1: contrast %2:1 (%3 on %4)")
                          .arg(text.What)
                          .arg(contrast, 0, 'f', 2)
                          .arg(QColor(fore).name(), QColor(back).name());
    }
    return faults;
}

}  // namespace

class TLegibilityTest : public matchwright::apptest::TWindowTest {
    Q_OBJECT

private:
    void VerifyLegible(QWidget* ATop, const QString& AWhere) {
        const QStringList faults = LegibilityFaults(ATop, AWhere);
        if (!faults.isEmpty())
            QFAIL(
                qPrintable(AWhere + QStringLiteral(":\n  ") + faults.join(QStringLiteral("\n  "))));
    }
    // Shows a modal dialog while AInspect looks at it, then closes it.
    template <typename D, typename F>
    void WhileShown(D& ADialog, F AInspect) {
        bool inspected = false;
        QTimer::singleShot(0, &ADialog, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&ADialog));
            AInspect();
            inspected = true;
            ADialog.reject();
        });
        ADialog.exec();
        QVERIFY(inspected);
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void theWindowWithMatchesAndAGridRow() {
        PasteText(QStringLiteral("Mail ann@example.org or bob@example.com today.\n"));
        TypePattern(QStringLiteral("(?<user>\\w+)@(\\w+)"));
        QVERIFY(WaitForLiveSearch());
        QTest::mouseClick(Find<QPushButton>("btnMatch"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QTableWidget>("sgMatchResult")->rowCount() > 1, kPatience);
        VerifyLegible(FWindow.get(), QStringLiteral("the window"));
    }

    void theDockOnEachPane() {
        PasteText(QStringLiteral("one 12 two 345\nthree\n"));
        TypePattern(QStringLiteral("(\\d)(\\d)?"));
        QVERIFY(WaitForLiveSearch());
        auto* tools = FWindow->Tools();
        for (matchwright::app::TToolPane* pane : tools->Panes()) {
            tools->ShowPane(pane);
            QVERIFY(WaitForLiveSearch());
            QTest::qWait(50);
            VerifyLegible(FWindow.get(), QStringLiteral("the dock on ") + pane->Title());
        }
    }

    // The Compare pane with a difference marked: red rows, the excerpt and
    // the named cause must stay readable on the dark theme.
    void theComparePaneWithADifference() {
        PasteText(QStringLiteral("n\u00E9e \u00E0 Lyon \U0001F600\n"));
        TypePattern(QStringLiteral("\\w+"));
        QVERIFY(WaitForLiveSearch());
        auto* pane = Find<matchwright::app::TComparePane>("ComparePane");
        FWindow->Tools()->ShowPane(pane);
        QTRY_VERIFY_WITH_TIMEOUT(pane->Comparison() != nullptr && !pane->Pending(), kPatience);
        QVERIFY(!pane->Comparison()->Agree());
        QTest::qWait(50);
        VerifyLegible(FWindow.get(), QStringLiteral("the dock on Compare with a difference"));
    }

    // Japanese titles and labels are of other lengths: the same checks.
    void theWindowAndTheDockInJapanese() {
        matchwright::app::SetLanguage(matchwright::app::TLanguage::Japanese);
        QTest::qWait(50);  // the translators announce themselves with a posted event
        PasteText(QStringLiteral("Mail ann@example.org, call 555-0100.\n"));
        TypePattern(QStringLiteral("(?<user>\\w+)@(\\w+)"));
        QVERIFY(WaitForLiveSearch());
        QTest::mouseClick(Find<QPushButton>("btnMatch"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QTableWidget>("sgMatchResult")->rowCount() > 1, kPatience);
        VerifyLegible(FWindow.get(), QStringLiteral("ja the window"));
        auto* tools = FWindow->Tools();
        for (matchwright::app::TToolPane* pane : tools->Panes()) {
            tools->ShowPane(pane);
            QVERIFY(WaitForLiveSearch());
            QTest::qWait(50);
            VerifyLegible(FWindow.get(), QStringLiteral("ja the dock on ") + pane->objectName());
        }
        TypePattern(QStringLiteral("(a(b"));
        QVERIFY(WaitForLiveSearch());
        VerifyLegible(FWindow.get(), QStringLiteral("ja a compile error"));
        matchwright::app::SetLanguage(matchwright::app::TLanguage::English);
        QTest::qWait(50);
        VerifyLegible(FWindow.get(), QStringLiteral("a compile error"));
    }

    void aMessageBox() {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Matchwright"),
                        QStringLiteral("No match"), QMessageBox::Ok | QMessageBox::Cancel,
                        FWindow.get());
        WhileShown(box, [&] { VerifyLegible(&box, QStringLiteral("a message box")); });
    }

    void theFileDialog() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* file : {"notes.txt", "names.csv", "log.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QDir(dir.path()).mkdir(QStringLiteral("texts"));
        QFileDialog dialog(FWindow.get(), QStringLiteral("Open text"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        WhileShown(dialog, [&] {
            QTest::qWait(300);  // the file system model fills in the background
            VerifyLegible(&dialog, QStringLiteral("the file dialog"));
        });
    }
};

MW_APP_TEST(TLegibilityTest);

#include "legibility_test.moc"
