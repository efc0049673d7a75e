// TfrmMain: building the window, its handlers and its private routines.
// Declared in frmuMain.h.
#include "frmuMain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "anchors.h"
#include "application.h"
#include "darkstyle.h"
#include "stringcolumns.h"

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

QString Decimal(int AValue) {
    return QString::number(AValue);
}

}  // namespace

TfrmMain::TfrmMain(QWidget* AParent) : QMainWindow(AParent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Matchwright"));
    BuildControls();
    ConnectHandlers();
    setStyleSheet(DarkStyleSheet());
    resize(kClientWidth, kClientHeight);
    FOnShow = [this](QObject* Sender) { FormShow(Sender); };
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(client);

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
    chbMultiLine->setChecked(true);

    btnMatch = new QPushButton(QStringLiteral("Match"), pnlHeader);
    btnMatch->setObjectName(QStringLiteral("btnMatch"));
    anchors->Place(btnMatch, QRect(641, 70, 129, 25), {akTop, akRight});

    btnNextMatch = new QPushButton(QStringLiteral("NextMatch"), pnlHeader);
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
    sgMatchResult->setTabKeyNavigation(false);
    sgMatchResult->verticalHeader()->setVisible(false);
    sgMatchResult->verticalHeader()->setMinimumSectionSize(1);
    sgMatchResult->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgMatchResult->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    Splitter1->addWidget(meInputString);
    Splitter1->addWidget(sgMatchResult);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({kMemoHeight, kGridHeight});
    Splitter1->handle(1)->setCursor(Qt::SizeVerCursor);

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(true);
    sbStatus->setFixedHeight(kStatusHeight);
    lblSimpleText = new QLabel(sbStatus);
    lblSimpleText->setObjectName(QStringLiteral("lblSimpleText"));
    sbStatus->addWidget(lblSimpleText, 1);
    setStatusBar(sbStatus);

    // Top to bottom, and left to right within a row of the header.
    QWidget* order[] = {edExpression,          btnEscape,     chbIgnoreCase, chbMultiLine,
                        chbExplicitCapture,    chbSingleLine, btnMatch,      chbCompiled,
                        chbIgnorePatternSpace, btnNextMatch,  meInputString, sgMatchResult};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmMain::ConnectHandlers() {
    connect(edExpression, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { edExpressionChange(edExpression); }); });
    connect(meInputString, &QPlainTextEdit::textChanged, this,
            [this] { Guarded([this] { meInputStringChange(meInputString); }); });
    for (QCheckBox* box : {chbIgnoreCase, chbMultiLine, chbExplicitCapture, chbSingleLine,
                           chbCompiled, chbIgnorePatternSpace}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { Guarded([&] { chb_Click(box); }); });
    }
    connect(btnEscape, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnEscapeClick(btnEscape); }); });
    connect(btnMatch, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnMatchClick(btnMatch); }); });
    connect(btnNextMatch, &QPushButton::clicked, this,
            [this] { Guarded([this] { btnNextMatchClick(btnNextMatch); }); });

    // Return in the pattern edit and F3 press the buttons, but only enabled
    // buttons: the state table rules the keyboard too.
    connect(edExpression, &QLineEdit::returnPressed, this, [this] {
        if (btnMatch->isEnabled()) btnMatch->click();
    });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (btnNextMatch->isEnabled()) btnNextMatch->click();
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
    resize(kClientWidth, kClientHeight);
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
        sgMatchResult->setColumnWidth(c, columns[c].width);
        sgMatchResult->setItemDelegateForColumn(c, columns[c].kind);
    }

    btnMatch->setEnabled(false);
    btnNextMatch->setEnabled(false);
    ClearResultGrid();
}

void TfrmMain::edExpressionChange(QObject* /*Sender*/) {
    btnMatch->setEnabled(!edExpression->text().isEmpty());
    btnNextMatch->setEnabled(false);
}

void TfrmMain::meInputStringChange(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
}

void TfrmMain::chb_Click(QObject* /*Sender*/) {
    btnNextMatch->setEnabled(false);
}

void TfrmMain::btnEscapeClick(QObject* /*Sender*/) {
    edExpression->setText(
        QString::fromStdU16String(TRegEx::Escape(edExpression->text().toStdU16String(), false)));
}

void TfrmMain::WithHeaderDisabled(const std::function<void()>& AStep) {
    // Disabling the header takes the focus from the control in it that had
    // it (the pattern edit after Return); it goes back there afterwards.
    QPointer<QWidget> focused = QApplication::focusWidget();
    struct TEnableAgain {
        TfrmMain* Form;
        QPointer<QWidget>& Focused;
        ~TEnableAgain() {
            Form->pnlHeader->setEnabled(true);
            if (Focused && Focused->isEnabled() && Focused->window() == Form) Focused->setFocus();
        }
    } enableAgain{this, focused};
    pnlHeader->setEnabled(false);
    AStep();
}

void TfrmMain::btnMatchClick(QObject* /*Sender*/) {
    WithHeaderDisabled([this] {
        TRegExOptions options;
        if (chbIgnoreCase->isChecked()) options.Include(facade::roIgnoreCase);
        if (chbMultiLine->isChecked()) options.Include(facade::roMultiLine);
        if (chbSingleLine->isChecked()) options.Include(facade::roSingleLine);
        if (chbExplicitCapture->isChecked()) options.Include(facade::roExplicitCapture);
        if (chbCompiled->isChecked()) options.Include(facade::roCompiled);
        if (chbIgnorePatternSpace->isChecked()) options.Include(facade::roIgnorePatternSpace);
        // An invalid pattern raises here, before anything shown has changed.
        Match = TRegEx::Match(SubjectText(), edExpression->text().toStdU16String(), options);
        btnNextMatch->setEnabled(Match.Success());
        ShowMatchResult(Match.Success());
    });
}

void TfrmMain::btnNextMatchClick(QObject* /*Sender*/) {
    WithHeaderDisabled([this] {
        Match = Match.NextMatch();
        btnNextMatch->setEnabled(Match.Success());
        ShowMatchResult(Match.Success());
    });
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
    const int end = meInputString->document()->characterCount() - 1;
    const int start = std::clamp(whole.Index() - 1, 0, end);
    QTextCursor cursor = meInputString->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + whole.Length(), start, end), QTextCursor::KeepAnchor);
    meInputString->setTextCursor(cursor);
}

}  // namespace matchwright::app
