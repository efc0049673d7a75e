// TCodePane, the Code tool pane: ready-to-paste C++ for the current pattern,
// options and replacement template (codegen.h), against this project's
// facade, followed by the same pattern for QRegularExpression, ICU and
// std::regex with notes where it cannot mean the same there, in a
// read-only view with a Copy button. The template comes from
// the Replace pane (SetTemplate); a pattern that does not compile yet gets a
// warning comment above the code. The code and its comments are English
// whatever the interface's language (they are code to paste); the warning
// is a note to the user and follows the interface.
#pragma once

#include "toolpane.h"

class QPlainTextEdit;
class QPushButton;

namespace matchwright::app {

class TCodePane : public TToolPane {
    Q_OBJECT

public:
    explicit TCodePane(QWidget* AParent = nullptr);

    QString Title() const override;
    void SetInput(const TToolInput& AInput) override;
    // The Replace pane's template; empty: no replace function is written.
    void SetTemplate(const QString& ATemplate);

    QString Code() const;

protected:
    void RetranslateUi() override;

private:
    void Render();

    QPlainTextEdit* meCode = nullptr;
    QPushButton* btnCopy = nullptr;
    TToolInput FInput;
    QString FTemplate;
};

}  // namespace matchwright::app
