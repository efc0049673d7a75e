// TPatternHistory: the pattern edit's drop-down of the last 30 distinct
// patterns, newest first. A button at the edit's trailing end (or Alt+Down)
// opens it; choosing an entry puts it into the edit.
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QLineEdit;
class QMenu;

namespace matchwright::app {

inline constexpr int kHistorySize = 30;

class TPatternHistory : public QObject {
    Q_OBJECT

public:
    // Serves AEdit from now on; becomes its child.
    explicit TPatternHistory(QLineEdit* AEdit);

    // Puts APattern first; an older equal entry goes, the oldest beyond
    // kHistorySize too. An empty pattern is not kept.
    void Add(const QString& APattern);
    const QStringList& Entries() const { return FEntries; }
    void SetEntries(const QStringList& AEntries);
    // Opens the drop-down under the edit.
    void Popup();
    // Puts the drop-down button's tooltip into the interface's language.
    void Retranslate();

private:
    QLineEdit* FEdit;  // owns this history
    QAction* FOpen;
    QMenu* FMenu;
    QStringList FEntries;
};

}  // namespace matchwright::app
