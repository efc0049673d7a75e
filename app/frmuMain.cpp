// TfrmMain: building the window, its handlers and its private routines.
// Declared in frmuMain.h.
#include "frmuMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "anchors.h"
#include "application.h"
#include "darkstyle.h"
#include "errorline.h"
#include "matchhighlighter.h"
#include "matchlistmodel.h"
#include "patterndecorator.h"
#include "patternhistory.h"
#include "searchworker.h"
#include "stringcolumns.h"
#include "tablecopy.h"
#include "textfile.h"
#include "toolpane.h"
#include "toolsdock.h"

namespace matchwright::app {

using facade::TGroup;
using facade::TRegEx;
using facade::TRegExOptions;

namespace {

// The heights add up to the client height: header 130, memo 290, splitter 3, grid 120 and status
// bar 19 make 562. Whoever changes one has to change another, or kClientHeight with it.
constexpr int kClientWidth = 784;
constexpr int kClientHeight = 562;
constexpr int kHeaderHeight = 130;
constexpr int kMemoHeight = 290;
constexpr int kSplitterHeight = 3;
constexpr int kGridHeight = 120;
constexpr int kGridMinHeight = 64;
constexpr int kStatusHeight = 19;
constexpr int kRowHeight = 21;
// The buttons at x 641 keep their 143 pixels to the right edge of the 784 design width, so at 680
// they start at 537, just right of the SingleLine box, which ends at 370 + 160 = 530.
constexpr int kMinClientWidth = 680;
constexpr int kMemoMinHeight = 80;

}  // namespace

// The order of the calls matters. BuildTools puts its menu before mnuView and connects to
// edExpression, so it needs what BuildControls made; ConnectHandlers and RetranslateUi need every
// control to exist. The first show finishes the set-up through FOnShow.
TfrmMain::TfrmMain(QWidget* AParent)
    : QMainWindow(AParent),
      FLiveWorker(std::make_unique<TSearchWorker>()),
      FButtonWorker(std::make_unique<TSearchWorker>()),
      FRangeWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Matchwright"));
    BuildControls();
    BuildTools();
    ConnectHandlers();
    RetranslateUi();
    setStyleSheet(DarkStyleSheet());
    // A main window's size includes its menu bar, so the bar's height is added to the client
    // height. Only a size hint is at hand here; FormShow repeats this with the real height.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    FOnShow = [this](QObject* Sender) { FormShow(Sender); };
}

// This body runs before the members go, and the workers go before the child controls, which the
// base class deletes last. Disconnecting by receiver also cuts the lambdas, since they were
// connected with this window as their context.
TfrmMain::~TfrmMain() {
    // The controls outlive this body by a little and still signal (the
    // pattern edit finishes editing as it loses the focus); nothing may
    // reach the handlers of a window that is going.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // A Match search still running must end before its worker can be
    // joined; the live worker stops its own.
    FButtonCancel.store(true);
}

// Creates the controls from top to bottom at their design positions, then the helpers attached to
// them, the menus and the timers. The tab order comes last because it needs all the controls it
// links.
void TfrmMain::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(client);
    // Below this the buttons anchored right would run into the option boxes,
    // and the memo and grid would shrink to nothing.
    client->setMinimumSize(kMinClientWidth,
                           kHeaderHeight + kMemoMinHeight + kSplitterHeight + kGridMinHeight);

    pnlHeader = new QWidget(client);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAttribute(Qt::WA_StyledBackground);
    pnlHeader->setFixedHeight(kHeaderHeight);
    // The rectangles below are given for a header of 784 x 130, so the panel gets that size before
    // anything is placed on it.
    pnlHeader->resize(kClientWidth, kHeaderHeight);
    column->addWidget(pnlHeader);
    auto* anchors = new TAnchorKeeper(pnlHeader, QSize(kClientWidth, kHeaderHeight));

    lblExpression = new QLabel(pnlHeader);
    lblExpression->setObjectName(QStringLiteral("lblExpression"));
    lblExpression->setWordWrap(false);
    // Sized to its text, but never below the designed 58 x 19.
    lblExpression->setText(tr("Expression:"));
    // The text has to be set before this measurement. The larger value wins in each direction by
    // itself: a hint of 50 x 21 gives 58 x 21.
    const QSize label = lblExpression->sizeHint().expandedTo(QSize(58, 19));
    anchors->Place(lblExpression, QRect(16, 9, label.width(), label.height()));

    edExpression = new QLineEdit(pnlHeader);
    edExpression->setObjectName(QStringLiteral("edExpression"));
    // Anchored on both sides, the edit takes up all the extra width: it ends at 689, 6 pixels
    // before Escape at 695, and keeps that gap when the window is widened.
    anchors->Place(edExpression, QRect(16, 29, 673, 22), {akLeft, akTop, akRight});
    lblExpression->setBuddy(edExpression);

    btnEscape = new QPushButton(pnlHeader);
    btnEscape->setObjectName(QStringLiteral("btnEscape"));
    anchors->Place(btnEscape, QRect(695, 29, 75, 22), {akTop, akRight});

    // ABox is a reference to the member pointer, so the new box lands in the member itself. The
    // boxes are anchored nowhere but at the default, unlike the buttons, which name their anchors.
    const auto makeOption = [&](QCheckBox*& ABox, const char* AName, const char* AText,
                                const QRect& ARect) {
        ABox = new QCheckBox(QString::fromLatin1(AText), pnlHeader);
        ABox->setObjectName(QString::fromLatin1(AName));
        anchors->Place(ABox, ARect);
    };
    makeOption(chbIgnoreCase, "chbIgnoreCase", "IgnoreCase", QRect(16, 77, 116, 23));
    makeOption(chbMultiLine, "chbMultiLine", "MultiLine", QRect(134, 77, 116, 23));
    makeOption(chbExplicitCapture, "chbExplicitCapture", "ExplicitCapture",
               QRect(252, 77, 116, 23));
    makeOption(chbSingleLine, "chbSingleLine", "SingleLine", QRect(370, 77, 160, 23));
    makeOption(chbCompiled, "chbCompiled", "Compiled", QRect(16, 100, 116, 23));
    makeOption(chbIgnorePatternSpace, "chbIgnorePatternSpace", "IgnorePatternSpace",
               QRect(134, 100, 151, 23));
    makeOption(chbIgnoreWidth, "chbIgnoreWidth", "IgnoreWidth", QRect(291, 100, 110, 23));
    makeOption(chbIgnoreKana, "chbIgnoreKana", "IgnoreKana", QRect(405, 100, 110, 23));
    // Set before any handler is connected, and the handlers listen to clicked, which setChecked
    // does not emit, so this default starts no search.
    chbMultiLine->setChecked(true);

    // Under the pattern, clear of the buttons on the right.
    lblError = new TErrorLine(pnlHeader);
    // Ends at 633, 8 pixels before the Match button at 641, and lies between the edit, which ends
    // at y 51, and the boxes, which start at 77.
    anchors->Place(lblError, QRect(16, 53, 617, 16), {akLeft, akTop, akRight});

    btnMatch = new QPushButton(pnlHeader);
    btnMatch->setObjectName(QStringLiteral("btnMatch"));
    anchors->Place(btnMatch, QRect(641, 70, 129, 25), {akTop, akRight});

    btnNextMatch = new QPushButton(pnlHeader);
    btnNextMatch->setObjectName(QStringLiteral("btnNextMatch"));
    anchors->Place(btnNextMatch, QRect(641, 99, 129, 25), {akTop, akRight});

    Splitter1 = new QSplitter(Qt::Vertical, client);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kSplitterHeight);
    Splitter1->setChildrenCollapsible(false);
    column->addWidget(Splitter1, 1);

    meInputString = new QPlainTextEdit(Splitter1);
    meInputString->setObjectName(QStringLiteral("meInputString"));
    // Tab moves on, as in every other control of the window; a TAB can
    // still be pasted into the text.
    meInputString->setTabChangesFocus(true);

    sgMatchResult = new QTableWidget(1, 0, Splitter1);
    sgMatchResult->setObjectName(QStringLiteral("sgMatchResult"));
    // The grid style "gridstyle" is the QTableView rules of the style sheet;
    // the property names it for style rules and tests.
    sgMatchResult->setProperty("styleLookup", QStringLiteral("gridstyle"));
    sgMatchResult->setMinimumHeight(kGridMinHeight);
    // Otherwise Tab would step from cell to cell and the focus would not move on along the tab
    // order set at the end of this method.
    sgMatchResult->setTabKeyNavigation(false);
    sgMatchResult->verticalHeader()->setVisible(false);
    sgMatchResult->verticalHeader()->setMinimumSectionSize(1);
    sgMatchResult->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgMatchResult->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Grid and match list side by side below the memo.
    Splitter2 = new QSplitter(Qt::Horizontal, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(kSplitterHeight);
    Splitter2->setChildrenCollapsible(false);
    Splitter2->setMinimumHeight(kGridMinHeight);
    // The grid was created as a child of Splitter1. Moving it out leaves Splitter1 with just the
    // memo and Splitter2, and the stretch factors, sizes and handle below are given by index for
    // those two.
    sgMatchResult->setParent(Splitter2);
    sgMatchResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgMatchResult->horizontalHeader()->setHighlightSections(false);
    InstallRowCopy(sgMatchResult);

    lvMatches = new QTableView(Splitter2);
    lvMatches->setObjectName(QStringLiteral("lvMatches"));
    // A view does not take ownership of its model, so the model gets the view as its parent and is
    // deleted with it.
    FMatchList = new TMatchListModel(lvMatches);
    lvMatches->setModel(FMatchList);
    lvMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMatches->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvMatches->setTabKeyNavigation(false);
    lvMatches->setWordWrap(false);
    lvMatches->verticalHeader()->setVisible(false);
    lvMatches->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lvMatches->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvMatches->horizontalHeader()->setHighlightSections(false);
    lvMatches->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lvMatches->horizontalHeader()->setStretchLastSection(true);
    InstallRowCopy(lvMatches);
    Splitter2->addWidget(sgMatchResult);
    Splitter2->addWidget(lvMatches);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 1);
    // The list gets what the grid and the handle leave: 784 - 470 - 3 = 311 pixels.
    Splitter2->setSizes({470, kClientWidth - 470 - kSplitterHeight});

    Splitter1->addWidget(meInputString);
    Splitter1->addWidget(Splitter2);
    // Extra height goes to the memo; the grid and list keep theirs until the user drags the
    // handle.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({kMemoHeight, kGridHeight});
    // QSplitter's handle 0 is always hidden; handle 1 lies between the first and second child, so
    // both must have been added by now.
    Splitter1->handle(1)->setCursor(Qt::SizeVerCursor);

    FHighlighter = new TMatchHighlighter(meInputString);
    FPatternDecorator = new TPatternDecorator(edExpression);
    FHistory = new TPatternHistory(edExpression);
    // Files dropped on the memo open as its text.
    meInputString->viewport()->installEventFilter(this);

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(true);
    sbStatus->setFixedHeight(kStatusHeight);
    lblSimpleText = new QLabel(sbStatus);
    lblSimpleText->setObjectName(QStringLiteral("lblSimpleText"));
    // The three fields share the width 1 : 2 : 2. The busy bar and Stop are added as permanent
    // widgets, which keeps them at the right end.
    sbStatus->addWidget(lblSimpleText, 1);
    lblMatchStats = new QLabel(sbStatus);
    lblMatchStats->setObjectName(QStringLiteral("lblMatchStats"));
    sbStatus->addWidget(lblMatchStats, 2);
    lblSteps = new QLabel(sbStatus);
    lblSteps->setObjectName(QStringLiteral("lblSteps"));
    sbStatus->addWidget(lblSteps, 2);
    pbBusy = new QProgressBar(sbStatus);
    pbBusy->setObjectName(QStringLiteral("pbBusy"));
    pbBusy->setRange(0, 0);  // no end known: the bar just moves
    pbBusy->setTextVisible(false);
    pbBusy->setFixedSize(80, 11);
    pbBusy->hide();
    sbStatus->addPermanentWidget(pbBusy);
    btnStop = new QToolButton(sbStatus);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setFixedHeight(kStatusHeight - 2);
    btnStop->hide();
    sbStatus->addPermanentWidget(btnStop);
    setStatusBar(sbStatus);

    // Has to come before BuildTools, which looks for the View menu to insert its own in front of
    // it.
    BuildMenus();

    FLiveTimer = new QTimer(this);
    // Starting a running QTimer again restarts it, so with changes at 0, 100 and 200 ms a single
    // search starts, at 350 ms.
    FLiveTimer->setSingleShot(true);
    FLiveTimer->setInterval(kLiveSearchDelayMs);
    FBusyTimer = new QTimer(this);
    FBusyTimer->setSingleShot(true);
    FBusyTimer->setInterval(kBusyDelayMs);

    // Top to bottom, and left to right within a row of the header.
    QWidget* order[] = {edExpression,          btnEscape,      chbIgnoreCase, chbMultiLine,
                        chbExplicitCapture,    chbSingleLine,  btnMatch,      chbCompiled,
                        chbIgnorePatternSpace, chbIgnoreWidth, chbIgnoreKana, btnNextMatch,
                        meInputString,         sgMatchResult,  lvMatches};
    // Each call puts the second control right after the first, so the pairs must be linked from
    // front to back: 15 controls take 14 calls.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Connects the panes with the pattern edit and the memo in both directions: panes ask for
// selections and insertions by signal, and the dock is told of each caret move in the pattern.
void TfrmMain::BuildTools() {
    FTools = new TToolsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, FTools);
    FTools->hide();
    // The panes are added before FillMenu runs, so that the menu is filled from a complete dock.
    AddToolPanes(*FTools);
    mnuTools = new QMenu(this);
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    menuBar()->insertMenu(mnuView->menuAction(), mnuTools);
    FTools->FillMenu(*mnuTools);
    // A pane selecting in the pattern moves its caret, and every pane hears
    // of that: a pane must not answer a caret move with a selection of its own.
    connect(FTools, &TToolsDock::selectInPattern, this, [this](int AStart, int ALength) {
        Guarded([&] { edExpression->setSelection(AStart, ALength); });
    });
    connect(FTools, &TToolsDock::selectInText, this,
            [this](int AStart, int ALength) { Guarded([&] { SelectInMemo(AStart, ALength); }); });
    connect(FTools, &TToolsDock::insertIntoPattern, this,
            [this](const QString& AText, int ACaret, int ASelect) {
                Guarded([&] {
                    // Taken before the insertion, which replaces a selection and moves the caret.
                    // With the caret at 1, inserting (?<=) with ACaret 4 puts the caret at 5,
                    // before the closing bracket. Inserting (?<name>) with ACaret 3 and ASelect 4
                    // selects the word name. With a negative ACaret the caret stays where the
                    // insertion left it.
                    const int at = edExpression->hasSelectedText() ? edExpression->selectionStart()
                                                                   : edExpression->cursorPosition();
                    edExpression->insert(AText);
                    // A construct's first slot takes the caret: inside (?<=|).
                    if (ACaret >= 0 && ASelect > 0)
                        edExpression->setSelection(at + ACaret, ASelect);
                    else if (ACaret >= 0)
                        edExpression->setCursorPosition(at + ACaret);
                    edExpression->setFocus();
                });
            });
    connect(edExpression, &QLineEdit::cursorPositionChanged, this,
            [this](int /*AOld*/, int ANew) { Guarded([&] { FTools->PatternCaretMoved(ANew); }); });
}

void TfrmMain::ConnectHandlers() {
    connect(edExpression, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { edExpressionChange(edExpression); }); });
    connect(meInputString, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { meInputStringChange(meInputString); }); });
    // The signal is clicked, not toggled: boxes set from code with setChecked do not run
    // chb_Click, so neither the pattern decorator nor the live search hears of them this way.
    for (QCheckBox* box : {chbIgnoreCase, chbMultiLine, chbExplicitCapture, chbSingleLine,
                           chbCompiled, chbIgnorePatternSpace, chbIgnoreWidth, chbIgnoreKana}) {
        // The box is captured by value, since the loop variable is gone by the time the user
        // clicks.
        connect(box, &QCheckBox::clicked, this, [this, box] { Guarded([&] { chb_Click(box); }); });
    }
    connect(btnEscape, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnEscapeClick(btnEscape); }); });
    connect(btnMatch, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnMatchClick(btnMatch); }); });
    connect(btnNextMatch, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnNextMatchClick(btnNextMatch); }); });
    connect(btnStop, &QToolButton::clicked, this, [this] { Guarded([this] { StopClick(); }); });

    // Return in the pattern edit and F3 press the buttons, but only enabled
    // buttons: the state table rules the keyboard too.
    connect(edExpression, &QLineEdit::editingFinished, this,
            [this] { FHistory->Add(edExpression->text()); });
    connect(edExpression, &QLineEdit::returnPressed, this, [this] {
        if (btnMatch->isEnabled()) btnMatch->click();
    });
    // A QShortcut works in its whole window by default, so F3 steps on from the memo or the list
    // as well.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (btnNextMatch->isEnabled()) btnNextMatch->click();
    });
    // A shortcut of a hidden button is dead, so Escape stops a search only
    // while Stop shows and is left to every other control otherwise.
    btnStop->setShortcut(QKeySequence(Qt::Key_Escape));

    connect(FLiveTimer, &QTimer::timeout, this, [this] { Guarded([this] { StartLiveSearch(); }); });
    // The search may have ended during the delay, so the workers are asked again and a short
    // search never makes the bar flicker. The text goes into the live search's own field, hence
    // only when the live worker is busy.
    connect(FBusyTimer, &QTimer::timeout, this, [this] {
        if (!FLiveWorker->Busy() && !FButtonWorker->Busy()) return;
        pbBusy->show();
        btnStop->show();
        if (FLiveWorker->Busy()) lblMatchStats->setText(tr("searching\u2026"));
    });
    // Column widths for each new set of columns (the groups change them).
    connect(FMatchList, &QAbstractItemModel::modelReset, this, [this] {
        // The view connected itself to modelReset when it got the model, before this connection,
        // so its header already knows the new columns here. The first four have widths of their
        // own and each group column gets 90, though the last column still stretches. Widths the
        // user dragged last until the next reset.
        QHeaderView* header = lvMatches->horizontalHeader();
        const int widths[] = {48, 64, 56, 150};
        for (int c = 0; c < FMatchList->columnCount(); ++c)
            header->resizeSection(c, c < 4 ? widths[c] : 90);
    });
    // The range worker is left out: its searches serve the highlighter alone and do not touch the
    // busy display.
    for (TSearchWorker* worker : {FLiveWorker.get(), FButtonWorker.get()})
        connect(worker, &TSearchWorker::busyChanged, this, [this] { UpdateBusy(); });

    // The selection model is created by setModel, so this must come after it, and giving the view
    // another model would lose the connection. An invalid index, whose row is -1, means that no
    // row is current.
    connect(lvMatches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ACurrent) {
                Guarded([&] {
                    if (ACurrent.isValid()) ShowListedMatch(ACurrent.row());
                });
            });
    // Hovering a group in the text marks it in the pattern, and the next connection does the
    // reverse. The setters must not answer with groupHovered themselves, or the two could call
    // each other without end.
    connect(FHighlighter, &TMatchHighlighter::groupHovered, FPatternDecorator,
            &TPatternDecorator::SetHoveredGroup);
    connect(FPatternDecorator, &TPatternDecorator::groupHovered, FHighlighter,
            &TMatchHighlighter::SetHoveredGroup);
    // Runs on a worker of its own, so that scrolling through the text does not supersede the live
    // search.
    connect(FHighlighter, &TMatchHighlighter::rangeNeeded, this,
            [this](int AFrom, int ATo) { Guarded([&] { StartRangeSearch(AFrom, ATo); }); });
    // The index may be from a longer pattern than the edit now holds, so it is clamped to the end:
    // 12 becomes 10 in a pattern of 10 characters. A negative index means that the error names no
    // position.
    connect(lblError, &TErrorLine::goToError, this, [this](int AIndex) {
        if (AIndex < 0) return;
        edExpression->setFocus();
        edExpression->setCursorPosition(std::clamp(AIndex, 0, int(edExpression->text().size())));
    });
}

// Show events come again whenever the window reappears, but FOnShow is empty after the first, so a
// later one neither moves the window nor restores the session again.
void TfrmMain::showEvent(QShowEvent* AEvent) {
    QMainWindow::showEvent(AEvent);
    // A copy runs, since FormShow removes the handler while it runs.
    if (FOnShow) {
        const std::function<void(QObject*)> handler = FOnShow;
        Guarded([&] { handler(this); });
    }
}

void TfrmMain::FormShow(QObject* /*Sender*/) {
    // Cleared before anything else, so that an exception further down cannot make the next show
    // run all this a second time.
    FOnShow = nullptr;
    resize(kClientWidth, kClientHeight + menuBar()->height());
    if (const QScreen* where = screen()) {
        // The size includes the window frame, and move also places the frame's corner, so the
        // whole window is centred. On an available area of 1920 x 1040 a frame of 800 x 620 goes
        // to (560, 210).
        QRect centred(QPoint(), frameGeometry().size());
        centred.moveCenter(where->availableGeometry().center());
        move(centred.topLeft());
    }

    struct TColumnSpec {
        const char* header;
        int width;
        // The table does not own the delegates it is given; the grid is their parent and deletes
        // them.
        TStringColumn* kind;
    };
    const TColumnSpec columns[] = {
        {"GroupIndex", 73, new TStringColumn_Center(sgMatchResult)},
        {"GroupName", 84, new TStringColumn(sgMatchResult)},
        {"Item.Value", 472, new TStringColumn(sgMatchResult)},
        {"Item.Index", 68, new TStringColumn_Right(sgMatchResult)},
        {"Item.Length", 68, new TStringColumn_Right(sgMatchResult)},
    };
    sgMatchResult->setColumnCount(static_cast<int>(std::size(columns)));
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c) {
        sgMatchResult->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromLatin1(columns[c].header)));
        sgMatchResult->setItemDelegateForColumn(c, columns[c].kind);
    }
    // No header is ever cut: a column is at least as wide as its header
    // wants; the text column takes whatever width is left.
    QHeaderView* header = sgMatchResult->horizontalHeader();
    // Applies the style sheet's font to the header first; the widths below would otherwise be
    // measured with another font.
    header->ensurePolished();
    const auto wanted = [&](int c) {
        return std::max(
            header->sectionSizeHint(c),
            header->fontMetrics().horizontalAdvance(QString::fromLatin1(columns[c].header)) + 12);
    };
    // A GroupIndex header that wants 81 pixels gets 81 instead of the designed 73. The 472 of
    // Item.Value holds only until that column is set to stretch below.
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c)
        sgMatchResult->setColumnWidth(c, std::max(columns[c].width, wanted(c)));
    // This minimum holds for every column of the grid, not just the stretched one. It is there so
    // that a narrow grid cannot squeeze the text column below its header.
    header->setMinimumSectionSize(wanted(2));
    header->setSectionResizeMode(2, QHeaderView::Stretch);

    // The empty state is set before the session is restored: a restored pattern changes the edit,
    // and edExpressionChange then enables Match. The other way round Match would stay disabled
    // beside a filled pattern.
    btnMatch->setEnabled(false);
    btnNextMatch->setEnabled(false);
    ClearResultGrid();
    RestoreSession();
}

// Saved while all controls still exist, and inside Guarded, so that a failure to save does not
// keep the window from closing.
void TfrmMain::closeEvent(QCloseEvent* AEvent) {
    Guarded([this] { SaveSession(); });
    QMainWindow::closeEvent(AEvent);
}

// Drops on a scroll area arrive at its viewport, so that is the object watched. While a button's
// search runs the memo is read-only and files are not taken. Returning true keeps the memo from
// also inserting the file's address as text; everything else goes on to the usual handling.
bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == meInputString->viewport() && !meInputString->isReadOnly()) {
        // Only the first entry counts: of three dropped files the first is opened, and if the
        // first is a web address the result is empty and the memo handles the drop itself.
        const auto localFile = [](const QMimeData* AData) {
            return AData->hasUrls() && !AData->urls().isEmpty() &&
                           AData->urls().first().isLocalFile()
                       ? AData->urls().first().toLocalFile()
                       : QString();
        };
        switch (AEvent->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // The enter and move events both derive from QDropEvent, so one cast serves both.
                // Moves have to be accepted as well as the enter for the drop to arrive.
                auto* drag = static_cast<QDropEvent*>(AEvent);
                if (localFile(drag->mimeData()).isEmpty()) break;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(AEvent);
                const QString path = localFile(drop->mimeData());
                if (path.isEmpty()) break;
                drop->acceptProposedAction();
                Guarded([&] { OpenTextFile(path); });
                return true;
            }
            default: break;
        }
    }
    return QMainWindow::eventFilter(AWatched, AEvent);
}

// Match needs only a pattern that is not empty; whether it compiles shows in the search. NextMatch
// goes off because it would step on with the engine object of the previous pattern.
void TfrmMain::edExpressionChange(QObject* /*Sender*/) {
    btnMatch->setEnabled(!edExpression->text().isEmpty());
    btnNextMatch->setEnabled(false);
    // What the line says was about the pattern before this change.
    lblError->ClearMessage();
    ForgetShownResult();
    ScheduleLiveSearch();
}

// Unlike a change of the pattern this leaves the error line alone, since a compile error does not
// depend on the text.
void TfrmMain::meInputStringChange(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
    ForgetShownResult();
    ScheduleLiveSearch();
}

void TfrmMain::chb_Click(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
    // The options change how a pattern is read, IgnorePatternSpace above all, so the decorator
    // needs them although the pattern itself is unchanged.
    FPatternDecorator->SetOptions(EngineOptions());
    ForgetShownResult();
    ScheduleLiveSearch();
}

// Takes away only what Match and NextMatch showed. The highlights and the match list are not
// touched here; they belong to the live search.
void TfrmMain::ForgetShownResult() {
    ClearResultGrid();
    SetSimpleText(TSimpleText::None);
}

void TfrmMain::btnEscapeClick(QObject* /*Sender*/) {
    // Setting the text runs edExpressionChange, which does the rest. A second press escapes the
    // backslashes too: a.b becomes a\.b, then a\\\.b. A pattern with nothing to escape stays the
    // same and sends no change.
    edExpression->setText(
        QString::fromStdU16String(TRegEx::Escape(edExpression->text().toStdU16String(), false)));
}

// Reads the boxes directly, so it belongs on the window's thread. Two names differ from the
// engine's: ExplicitCapture is roNamedGroupOnly and IgnorePatternSpace is roExtended.
engine::TREOptions TfrmMain::EngineOptions() const {
    engine::TREOptions options;
    if (chbIgnoreCase->isChecked()) options.Include(engine::roIgnoreCase);
    if (chbMultiLine->isChecked()) options.Include(engine::roMultiLine);
    if (chbSingleLine->isChecked()) options.Include(engine::roSingleLine);
    if (chbExplicitCapture->isChecked()) options.Include(engine::roNamedGroupOnly);
    if (chbIgnorePatternSpace->isChecked()) options.Include(engine::roExtended);
    if (chbIgnoreWidth->isChecked()) options.Include(engine::roIgnoreWidth);
    if (chbIgnoreKana->isChecked()) options.Include(engine::roIgnoreKana);
    return options;
}

std::u16string TfrmMain::SubjectText() const {
    // The raw text keeps every character as typed (the plain-text form would
    // turn a no-break space into a space); its block separators are the
    // memo's line breaks.
    QString text = meInputString->document()->toRawText();
    // One character replaces one, so positions stay equal: with the lines ab and cd, the c is at 3
    // in the memo and in the result. A two-character line break would shift every match after the
    // first line.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdU16String();
}

}  // namespace matchwright::app
