// What the window's test classes share: finding controls by their object
// names, typing a pattern and a text as a user does, waiting for the live
// search, and the registration by which the one app_tests program runs every
// test class (MW_APP_TEST).
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QtTest>
#include <memory>
#include <vector>

#include "frmuMain.h"

namespace matchwright::apptest {

// How long a test waits for a search of the window (ms): generous, since the
// tests run under the sanitizers on loaded machines.
inline constexpr int kPatience = 30000;

// A test class with a fresh window per test function: settings cleared (an
// empty pattern and text kept, as after a run), the window shown and active. Derived classes call
// OpenWindow from init() and CloseWindow from cleanup().
class TWindowTest : public QObject {
public:
    // As after an earlier run that left everything empty; AFirstStart: as
    // at the very first start, which opens on the example.
    void OpenWindow(bool AFirstStart = false) {
        QSettings().clear();
        if (!AFirstStart) QSettings().setValue(QStringLiteral("session/pattern"), QString());
        FWindow = std::make_unique<app::TfrmMain>();
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    }
    void CloseWindow() { FWindow.reset(); }

    template <typename T>
    T* Find(const char* AName) const {
        T* w = FWindow->findChild<T*>(QString::fromLatin1(AName));
        if (w == nullptr) qFatal("no control %s", AName);
        return w;
    }
    QLineEdit* Pattern() const { return Find<QLineEdit>("edExpression"); }
    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("meInputString"); }

    void TypePattern(const QString& AText) {
        Pattern()->selectAll();
        QTest::keyClick(Pattern(), Qt::Key_Delete);
        QTest::keyClicks(Pattern(), AText);
    }
    void PasteText(const QString& AText) {
        Memo()->selectAll();
        Memo()->insertPlainText(AText);
    }
    // Waits until the live search of the present state has been shown (and
    // with it every tool pane's input).
    bool WaitForLiveSearch() const {
        return QTest::qWaitFor([&] { return !FWindow->LiveSearchPending(); }, kPatience);
    }

protected:
    std::unique_ptr<app::TfrmMain> FWindow;
};

using TTestRunner = int (*)(int, char**);

// The test classes registered with MW_APP_TEST, in no set order.
inline std::vector<TTestRunner>& RegisteredTests() {
    static std::vector<TTestRunner> tests;
    return tests;
}

// MW_TEST_CLASS=<class name> runs that test class alone.
inline bool Selected(const char* AClass) {
    const QByteArray only = qgetenv("MW_TEST_CLASS");
    return only.isEmpty() || only == AClass;
}

template <typename T>
int RunTestClass(int argc, char** argv) {
    if (!Selected(T::staticMetaObject.className())) return 0;
    T test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace matchwright::apptest

// Registers the QtTest class AClass with the app_tests program.
#define MW_APP_TEST(AClass)                                       \
    [[maybe_unused]] static const bool kRegistered##AClass = [] { \
        matchwright::apptest::RegisteredTests().push_back(        \
            &matchwright::apptest::RunTestClass<AClass>);         \
        return true;                                              \
    }()
