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

constexpr int kClientWidth = 784;
constexpr int kClientHeight = 562;
constexpr int kHeaderHeight = 130;
constexpr int kMemoHeight = 290;
constexpr int kSplitterHeight = 3;
constexpr int kGridHeight = 120;
constexpr int kGridMinHeight = 64;
constexpr int kStatusHeight = 19;
constexpr int kRowHeight = 21;
constexpr int kMinClientWidth = 680;
constexpr int kMemoMinHeight = 80;

QString Decimal(int AValue) {
    return QString::number(AValue);
}

// "10 000": thousands apart, as the status bar writes counts.
QString Count(qlonglong AValue) {
    QString digits = QString::number(AValue);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return digits;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* AParent)
    : QMainWindow(AParent),
      FLiveWorker(std::make_unique<TSearchWorker>()),
      FButtonWorker(std::make_unique<TSearchWorker>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Matchwright"));
    BuildControls();
    BuildTools();
    ConnectHandlers();
    setStyleSheet(DarkStyleSheet());
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    FOnShow = [this](QObject* Sender) { FormShow(Sender); };
}

TfrmMain::~TfrmMain() {
    // The controls outlive this body by a little and still signal (the
    // pattern edit finishes editing as it loses the focus); nothing may
    // reach the handlers of a window that is going.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // A Match search still running must end before its worker can be
    // joined; the live worker stops its own.
    FButtonCancel.store(true);
}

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
    pnlHeader->resize(kClientWidth, kHeaderHeight);
    column->addWidget(pnlHeader);
    auto* anchors = new TAnchorKeeper(pnlHeader, QSize(kClientWidth, kHeaderHeight));

    lblExpression = new QLabel(QStringLiteral("Expression:"), pnlHeader);
    lblExpression->setObjectName(QStringLiteral("lblExpression"));
    lblExpression->setWordWrap(false);
    // Sized to its text, but never below the designed 58 x 19.
    const QSize label = lblExpression->sizeHint().expandedTo(QSize(58, 19));
    anchors->Place(lblExpression, QRect(16, 9, label.width(), label.height()));

    edExpression = new QLineEdit(pnlHeader);
    edExpression->setObjectName(QStringLiteral("edExpression"));
    anchors->Place(edExpression, QRect(16, 29, 673, 22), {akLeft, akTop, akRight});
    lblExpression->setBuddy(edExpression);

    btnEscape = new QPushButton(QStringLiteral("Escape"), pnlHeader);
    btnEscape->setObjectName(QStringLiteral("btnEscape"));
    anchors->Place(btnEscape, QRect(695, 29, 75, 22), {akTop, akRight});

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
    chbMultiLine->setChecked(true);
    chbIgnoreCase->setToolTip(QStringLiteral("Letters match regardless of case (i)"));
    chbMultiLine->setToolTip(
        QStringLiteral("^ and $ also match at the start and end of every line (m)"));
    chbExplicitCapture->setToolTip(
        QStringLiteral("Plain ( ) groups do not capture; only named groups do (n)"));
    chbSingleLine->setToolTip(QStringLiteral(". also matches a line break (s)"));
    chbCompiled->setToolTip(
        QStringLiteral("Compile the pattern before searching; the result is the same"));
    chbIgnorePatternSpace->setToolTip(
        QStringLiteral("Blanks and line breaks in the pattern are ignored (x)"));
    chbIgnoreWidth->setToolTip(
        QStringLiteral("Full-width and half-width forms match each other, e.g. \uFF21 and A (w)"));
    chbIgnoreKana->setToolTip(
        QStringLiteral("Hiragana and katakana match each other, e.g. \u3042 and \u30A2 (k)"));

    // Under the pattern, clear of the buttons on the right.
    lblError = new TErrorLine(pnlHeader);
    anchors->Place(lblError, QRect(16, 53, 617, 16), {akLeft, akTop, akRight});

    btnMatch = new QPushButton(QStringLiteral("Match"), pnlHeader);
    btnMatch->setObjectName(QStringLiteral("btnMatch"));
    anchors->Place(btnMatch, QRect(641, 70, 129, 25), {akTop, akRight});

    btnNextMatch = new QPushButton(QStringLiteral("NextMatch"), pnlHeader);
    btnNextMatch->setObjectName(QStringLiteral("btnNextMatch"));
    anchors->Place(btnNextMatch, QRect(641, 99, 129, 25), {akTop, akRight});
    btnEscape->setToolTip(
        QStringLiteral("Turn the pattern into one that matches its own text literally"));
    btnMatch->setToolTip(
        QStringLiteral("Find the first match and show it and its groups in the grid (Return)"));
    btnNextMatch->setToolTip(QStringLiteral("Find the match after the one shown (F3)"));
    edExpression->setToolTip(QStringLiteral("The pattern; every match is highlighted as you type"));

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
    sgMatchResult->setParent(Splitter2);
    sgMatchResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgMatchResult->horizontalHeader()->setHighlightSections(false);
    InstallRowCopy(sgMatchResult);

    lvMatches = new QTableView(Splitter2);
    lvMatches->setObjectName(QStringLiteral("lvMatches"));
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
    lvMatches->setToolTip(
        QStringLiteral("Every match of the text; select one to see it in the text and the grid"));
    InstallRowCopy(lvMatches);
    Splitter2->addWidget(sgMatchResult);
    Splitter2->addWidget(lvMatches);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({470, kClientWidth - 470 - kSplitterHeight});

    Splitter1->addWidget(meInputString);
    Splitter1->addWidget(Splitter2);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({kMemoHeight, kGridHeight});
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
    sbStatus->addWidget(lblSimpleText, 1);
    lblMatchStats = new QLabel(sbStatus);
    lblMatchStats->setObjectName(QStringLiteral("lblMatchStats"));
    sbStatus->addWidget(lblMatchStats, 2);
    lblSteps = new QLabel(sbStatus);
    lblSteps->setObjectName(QStringLiteral("lblSteps"));
    lblSteps->setToolTip(
        QStringLiteral("What the engine did for the live search: the steps of the automaton it "
                       "tried, how often it went back to an earlier choice, and how many paths "
                       "the runaway memo cut because they had failed before"));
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
    btnStop->setText(QStringLiteral("Stop"));
    btnStop->setToolTip(QStringLiteral("Stop the search that is running (Esc)"));
    btnStop->setFixedHeight(kStatusHeight - 2);
    btnStop->hide();
    sbStatus->addPermanentWidget(btnStop);
    setStatusBar(sbStatus);

    auto* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QAction* open =
        fileMenu->addAction(QStringLiteral("&Open text\u2026"), QKeySequence::Open, this, [this] {
            Guarded([this] {
                const QString path =
                    QFileDialog::getOpenFileName(this, QStringLiteral("Open text"));
                if (!path.isEmpty()) OpenTextFile(path);
            });
        });
    open->setObjectName(QStringLiteral("actOpenText"));
    open->setToolTip(QStringLiteral("Read a UTF-8 or UTF-16 text file into the text field"));
    fileMenu->addSeparator();
    fileMenu->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    FLiveTimer = new QTimer(this);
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
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmMain::BuildTools() {
    FTools = new TToolsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, FTools);
    FTools->hide();
    AddToolPanes(*FTools);
    auto* toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    toolsMenu->setObjectName(QStringLiteral("mnuTools"));
    FTools->FillMenu(*toolsMenu);
    // A pane selecting in the pattern moves its caret, and every pane hears
    // of that: a pane must not answer a caret move with a selection of its own.
    connect(FTools, &TToolsDock::selectInPattern, this, [this](int AStart, int ALength) {
        Guarded([&] { edExpression->setSelection(AStart, ALength); });
    });
    connect(FTools, &TToolsDock::selectInText, this,
            [this](int AStart, int ALength) { Guarded([&] { SelectInMemo(AStart, ALength); }); });
    connect(FTools, &TToolsDock::insertIntoPattern, this, [this](const QString& AText) {
        Guarded([&] {
            edExpression->insert(AText);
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
    for (QCheckBox* box : {chbIgnoreCase, chbMultiLine, chbExplicitCapture, chbSingleLine,
                           chbCompiled, chbIgnorePatternSpace, chbIgnoreWidth, chbIgnoreKana}) {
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
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (btnNextMatch->isEnabled()) btnNextMatch->click();
    });
    // A shortcut of a hidden button is dead, so Escape stops a search only
    // while Stop shows and is left to every other control otherwise.
    btnStop->setShortcut(QKeySequence(Qt::Key_Escape));

    connect(FLiveTimer, &QTimer::timeout, this, [this] { Guarded([this] { StartLiveSearch(); }); });
    connect(FBusyTimer, &QTimer::timeout, this, [this] {
        if (!FLiveWorker->Busy() && !FButtonWorker->Busy()) return;
        pbBusy->show();
        btnStop->show();
        if (FLiveWorker->Busy()) lblMatchStats->setText(QStringLiteral("searching\u2026"));
    });
    // Column widths for each new set of columns (the groups change them).
    connect(FMatchList, &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView* header = lvMatches->horizontalHeader();
        const int widths[] = {48, 64, 56, 150};
        for (int c = 0; c < FMatchList->columnCount(); ++c)
            header->resizeSection(c, c < 4 ? widths[c] : 90);
    });
    for (TSearchWorker* worker : {FLiveWorker.get(), FButtonWorker.get()})
        connect(worker, &TSearchWorker::busyChanged, this, [this] { UpdateBusy(); });

    connect(lvMatches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ACurrent) {
                Guarded([&] {
                    if (ACurrent.isValid()) ShowListedMatch(ACurrent.row());
                });
            });
    connect(FHighlighter, &TMatchHighlighter::groupHovered, FPatternDecorator,
            &TPatternDecorator::SetHoveredGroup);
    connect(FPatternDecorator, &TPatternDecorator::groupHovered, FHighlighter,
            &TMatchHighlighter::SetHoveredGroup);
    connect(lblError, &TErrorLine::goToError, this, [this](int AIndex) {
        edExpression->setFocus();
        edExpression->setCursorPosition(std::clamp(AIndex, 0, int(edExpression->text().size())));
    });
}

void TfrmMain::showEvent(QShowEvent* AEvent) {
    QMainWindow::showEvent(AEvent);
    // A copy runs, since FormShow removes the handler while it runs.
    if (FOnShow) {
        const std::function<void(QObject*)> handler = FOnShow;
        Guarded([&] { handler(this); });
    }
}

void TfrmMain::FormShow(QObject* /*Sender*/) {
    FOnShow = nullptr;
    resize(kClientWidth, kClientHeight + menuBar()->height());
    if (const QScreen* where = screen()) {
        QRect centred(QPoint(), frameGeometry().size());
        centred.moveCenter(where->availableGeometry().center());
        move(centred.topLeft());
    }

    struct TColumnSpec {
        const char* header;
        int width;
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
    header->ensurePolished();
    const auto wanted = [&](int c) {
        return std::max(
            header->sectionSizeHint(c),
            header->fontMetrics().horizontalAdvance(QString::fromLatin1(columns[c].header)) + 12);
    };
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c)
        sgMatchResult->setColumnWidth(c, std::max(columns[c].width, wanted(c)));
    header->setMinimumSectionSize(wanted(2));
    header->setSectionResizeMode(2, QHeaderView::Stretch);

    btnMatch->setEnabled(false);
    btnNextMatch->setEnabled(false);
    ClearResultGrid();
    RestoreSession();
}

void TfrmMain::closeEvent(QCloseEvent* AEvent) {
    Guarded([this] { SaveSession(); });
    QMainWindow::closeEvent(AEvent);
}

void TfrmMain::RestoreSession() {
    QSettings settings;
    if (!settings.contains(QStringLiteral("session/pattern"))) return;  // a first run
    const QByteArray geometry = settings.value(QStringLiteral("session/geometry")).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    restoreState(settings.value(QStringLiteral("session/state")).toByteArray());
    FTools->RestoreSession(settings);
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setChecked(
            settings.value(QStringLiteral("options/") + box->objectName(), box->isChecked())
                .toBool());
    FHistory->SetEntries(settings.value(QStringLiteral("session/history")).toStringList());
    meInputString->setPlainText(settings.value(QStringLiteral("session/text")).toString());
    // Last: setting the pattern enables Match and starts the live search.
    edExpression->setText(settings.value(QStringLiteral("session/pattern")).toString());
    FPatternDecorator->SetOptions(EngineOptions());
}

void TfrmMain::SaveSession() {
    QSettings settings;
    settings.setValue(QStringLiteral("session/pattern"), edExpression->text());
    FHistory->Add(edExpression->text());
    settings.setValue(QStringLiteral("session/history"), FHistory->Entries());
    const QString text = meInputString->toPlainText();
    if (text.size() <= kMaxSavedText)
        settings.setValue(QStringLiteral("session/text"), text);
    else
        settings.remove(QStringLiteral("session/text"));
    for (QCheckBox* box : findChildren<QCheckBox*>())
        settings.setValue(QStringLiteral("options/") + box->objectName(), box->isChecked());
    settings.setValue(QStringLiteral("session/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("session/state"), saveState());
    FTools->SaveSession(settings);
}

void TfrmMain::OpenTextFile(const QString& APath) {
    const TTextFile file = ReadTextFile(APath);
    if (!file.Ok) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Open text"),
                        QStringLiteral("%1\n\n%2").arg(APath, file.Error), QMessageBox::Ok, this);
        box.setObjectName(kOpenErrorBoxName);
        box.exec();
        return;
    }
    meInputString->setPlainText(file.Text);
    lblSimpleText->setText(
        QStringLiteral("%1 (%2)").arg(QFileInfo(APath).fileName(), file.Encoding));
}

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == meInputString->viewport() && !meInputString->isReadOnly()) {
        const auto localFile = [](const QMimeData* AData) {
            return AData->hasUrls() && !AData->urls().isEmpty() &&
                           AData->urls().first().isLocalFile()
                       ? AData->urls().first().toLocalFile()
                       : QString();
        };
        switch (AEvent->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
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

void TfrmMain::edExpressionChange(QObject* /*Sender*/) {
    btnMatch->setEnabled(!edExpression->text().isEmpty());
    btnNextMatch->setEnabled(false);
    // What the line says was about the pattern before this change.
    lblError->ClearMessage();
    ScheduleLiveSearch();
}

void TfrmMain::meInputStringChange(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
    ScheduleLiveSearch();
}

void TfrmMain::chb_Click(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
    FPatternDecorator->SetOptions(EngineOptions());
    ScheduleLiveSearch();
}

void TfrmMain::btnEscapeClick(QObject* /*Sender*/) {
    edExpression->setText(
        QString::fromStdU16String(TRegEx::Escape(edExpression->text().toStdU16String(), false)));
}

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

void TfrmMain::DisableHeader() {
    // Disabling the header takes the focus from the control in it that had
    // it (the pattern edit after Return); it goes back there afterwards.
    FFocusBeforeSearch = QApplication::focusWidget();
    pnlHeader->setEnabled(false);
    // The text stays as the search sees it, so the result fits the memo.
    meInputString->setReadOnly(true);
}

void TfrmMain::EnableHeader() {
    pnlHeader->setEnabled(true);
    meInputString->setReadOnly(false);
    QWidget* focused = FFocusBeforeSearch;
    if (focused && focused->isEnabled() && focused->window() == this) focused->setFocus();
}

void TfrmMain::RunButtonSearch(std::function<TButtonResult()> ASearch,
                               std::function<void(const TButtonResult&)> AFinish) {
    DisableHeader();
    FButtonCancel.store(false);
    auto result = std::make_shared<TButtonResult>();
    FButtonWorker->Start([result, ASearch](const std::atomic<bool>&) { *result = ASearch(); },
                         [result, AFinish] { Guarded([&] { AFinish(*result); }); });
}

void TfrmMain::FinishButtonSearch(const TButtonResult& AResult) {
    if (AResult.Stopped) {
        EnableHeader();
        lblError->ShowNote(QStringLiteral("Search stopped"));
        return;
    }
    if (AResult.Error) {
        // A compile error goes to the report, as ever; the engine's limits
        // (backtracking, nesting) are shown in the error line instead.
        EnableHeader();
        if (IsCompileError(AResult.Error)) std::rethrow_exception(AResult.Error);
        lblError->ShowNote(ExceptionMessage(AResult.Error));
        return;
    }
    Match = AResult.Match;
    btnNextMatch->setEnabled(Match.Success());
    ShowMatchResult(Match.Success());
    EnableHeader();
}

void TfrmMain::btnMatchClick(QObject* /*Sender*/) {
    FHistory->Add(edExpression->text());
    TSearchRequest request{edExpression->text().toStdU16String(), EngineOptions(),
                           std::make_shared<const std::u16string>(SubjectText())};
    RunButtonSearch([this, request] { return RunFirstMatch(request, FButtonCancel); },
                    [this](const TButtonResult& AResult) { FinishButtonSearch(AResult); });
}

void TfrmMain::btnNextMatchClick(QObject* /*Sender*/) {
    RunButtonSearch([this, match = Match] { return RunNextMatch(match, FButtonCancel); },
                    [this](const TButtonResult& AResult) { FinishButtonSearch(AResult); });
}

void TfrmMain::StopClick() {
    FButtonCancel.store(true);
    FButtonWorker->Stop();
    FLiveWorker->Stop();
}

void TfrmMain::UpdateBusy() {
    if (!FLiveWorker->Busy() && !FButtonWorker->Busy()) {
        FBusyTimer->stop();
        pbBusy->hide();
        btnStop->hide();
    } else if (!pbBusy->isVisible() && !FBusyTimer->isActive()) {
        FBusyTimer->start();
    }
}

bool TfrmMain::LiveSearchPending() const {
    return FLiveTimer->isActive() || FLiveWorker->Busy();
}

void TfrmMain::ScheduleLiveSearch() {
    // The result on screen no longer fits; a running search is pointless.
    FLiveWorker->Drop();
    FLiveTimer->start();
}

void TfrmMain::StartLiveSearch() {
    FLivePattern = edExpression->text().toStdU16String();
    if (FLivePattern.empty()) {
        FLiveWorker->Drop();
        ShowLiveResult(nullptr);
        return;
    }
    FLiveOptions = EngineOptions();
    TSearchRequest request{FLivePattern, FLiveOptions,
                           std::make_shared<const std::u16string>(SubjectText())};
    auto result = std::make_shared<std::shared_ptr<const TLiveResult>>();
    FLiveWorker->Start(
        [request, result](const std::atomic<bool>& ACancel) {
            *result = RunLiveSearch(request, ACancel);
        },
        [this, result] { Guarded([&] { ShowLiveResult(*result); }); });
}

void TfrmMain::ShowSteps(const TLiveResult* AResult) {
    if (AResult->Outcome == TLiveResult::TOutcome::CompileError) {
        lblSteps->clear();
        return;
    }
    const engine::TREStepCounts& c = AResult->Counts;
    QString text = QStringLiteral("%1 steps \u00B7 %2 backtracks")
                       .arg(Count(static_cast<qlonglong>(c.Steps)))
                       .arg(Count(static_cast<qlonglong>(c.Backtracks)));
    if (c.MemoHits > 0)
        text += QStringLiteral(" \u00B7 %1 cut by the memo")
                    .arg(Count(static_cast<qlonglong>(c.MemoHits)));
    lblSteps->setText(text);
}

void TfrmMain::ShowLiveResult(std::shared_ptr<const TLiveResult> AResult) {
    using TOutcome = TLiveResult::TOutcome;
    FLiveResult = AResult;
    FTools->SetInput(TToolInput{
        FLivePattern, FLiveOptions,
        AResult ? AResult->Text : std::make_shared<const std::u16string>(SubjectText()), AResult});
    const bool compileError = AResult && AResult->Outcome == TOutcome::CompileError;
    const bool hasMatches = AResult && !compileError;
    FHighlighter->SetResult(hasMatches ? AResult : nullptr);
    FMatchList->SetResult(hasMatches ? AResult : nullptr);
    FPatternDecorator->SetErrorIndex(compileError ? AResult->ErrorIndex : -1);
    if (!AResult) {
        lblError->ClearMessage();
        lblMatchStats->clear();
        lblSteps->clear();
        return;
    }
    ShowSteps(AResult.get());
    const int count = AResult->MatchCount();
    const QString time = QStringLiteral(" \u00B7 %1 ms").arg(AResult->Milliseconds, 0, 'f', 1);
    switch (AResult->Outcome) {
        case TOutcome::CompileError:
            lblError->ShowCompileError(AResult->Message, FLivePattern, AResult->ErrorIndex);
            lblMatchStats->setText(QStringLiteral("invalid pattern"));
            return;
        case TOutcome::RuntimeError:
            lblError->ShowNote(QString::fromStdU16String(AResult->Message));
            lblMatchStats->setText(
                QStringLiteral("stopped by the engine after %1 matches").arg(Count(count)));
            return;
        case TOutcome::Stopped:
            lblError->ShowNote(QStringLiteral("Search stopped"));
            lblMatchStats->setText(QStringLiteral("stopped after %1 matches").arg(Count(count)));
            return;
        case TOutcome::Done: break;
    }
    lblError->ClearMessage();
    if (AResult->Capped)
        lblMatchStats->setText(QStringLiteral("stopped after %1 matches").arg(Count(count)));
    else if (count == 0)
        lblMatchStats->setText(QStringLiteral("no match"));
    else
        lblMatchStats->setText((count == 1 ? QStringLiteral("1 match")
                                           : QStringLiteral("%1 matches").arg(Count(count))) +
                               time);
}

void TfrmMain::SelectInMemo(int AStart, int ALength) {
    const int end = meInputString->document()->characterCount() - 1;
    const int start = std::clamp(AStart, 0, end);
    QTextCursor cursor = meInputString->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + ALength, start, end), QTextCursor::KeepAnchor);
    meInputString->setTextCursor(cursor);
    meInputString->ensureCursorVisible();
}

void TfrmMain::ShowListedMatch(int ARow) {
    const TLiveResult* result = FLiveResult.get();
    if (result == nullptr || ARow < 0 || ARow >= result->MatchCount()) return;
    sgMatchResult->setRowCount(result->GroupCount + 1);
    for (int g = 0; g <= result->GroupCount; ++g) {
        const TSpan& s = result->Group(ARow, g);
        SetCell(g, 0, Decimal(g));
        SetCell(g, 1, QString::fromStdU16String(result->GroupNames[static_cast<std::size_t>(g)]));
        SetCell(
            g, 2,
            s.Took() ? QString::fromUtf16(result->Text->data() + s.Start, s.Length) : QString());
        SetCell(g, 3, Decimal(s.Took() ? s.Start + 1 : 0));
        SetCell(g, 4, Decimal(s.Length));
    }
    const TSpan& whole = result->Group(ARow, 0);
    SelectInMemo(whole.Start, whole.Length);
}

std::u16string TfrmMain::SubjectText() const {
    // The raw text keeps every character as typed (the plain-text form would
    // turn a no-break space into a space); its block separators are the
    // memo's line breaks.
    QString text = meInputString->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdU16String();
}

void TfrmMain::SetCell(int ARow, int ACol, const QString& AText) {
    if (QTableWidgetItem* item = sgMatchResult->item(ARow, ACol))
        item->setText(AText);
    else
        sgMatchResult->setItem(ARow, ACol, new QTableWidgetItem(AText));
}

void TfrmMain::ClearResultGrid() {
    sgMatchResult->setRowCount(1);
    for (int c = 0; c < sgMatchResult->columnCount(); ++c) SetCell(0, c, QString());
}

void TfrmMain::ShowMatchResult(bool ASuccess) {
    if (!ASuccess) {
        lblSimpleText->setText(QStringLiteral("No match"));
        ClearResultGrid();
        QTextCursor cursor = meInputString->textCursor();
        cursor.setPosition(cursor.selectionStart());
        meInputString->setTextCursor(cursor);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("No match"),
                        QMessageBox::Ok, this);
        box.setObjectName(kNoMatchBoxName);
        box.exec();
        return;
    }

    lblSimpleText->setText(QStringLiteral("Match"));
    const facade::TGroupCollection groups = Match.Groups();
    sgMatchResult->setRowCount(groups.Count() > 0 ? groups.Count() : 1);
    for (int r = 0; r < groups.Count(); ++r) {
        const TGroup group = groups[r];
        SetCell(r, 0, Decimal(r));
        SetCell(r, 1, QString::fromStdU16String(group.GroupName()));
        SetCell(r, 2, QString::fromStdU16String(group.Value()));
        SetCell(r, 3, Decimal(group.Index()));
        SetCell(r, 4, Decimal(group.Length()));
    }

    const TGroup whole = groups[0];
    SelectInMemo(whole.Index() - 1, whole.Length());
}

}  // namespace matchwright::app
