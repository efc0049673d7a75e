// TSplitPane, the Split tool pane: the pieces Split cuts the text into at
// the matches of the live search, one row each with its number (from 1),
// position and length, an empty piece marked. The pieces come from the live
// search's matches, so the pane runs no search of its own and is capped like
// the match list; the note line says how many pieces there are, that a text
// without a match gives none, and when the list stops at the cap.
// Double-clicking a piece selects it in the text.
#pragma once

#include "toolpane.h"

class QLabel;
class QTableView;

namespace matchwright::app {

class TSplitModel;

class TSplitPane : public TToolPane {
    Q_OBJECT

public:
    explicit TSplitPane(QWidget* AParent = nullptr);

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;

    const TSplitModel* Model() const { return FModel; }

protected:
    void RetranslateUi() override;

private:
    void ShowNote();

    QLabel* lblNote = nullptr;
    QTableView* tvPieces = nullptr;
    TSplitModel* FModel = nullptr;
    TToolInput FInput;
};

}  // namespace matchwright::app
