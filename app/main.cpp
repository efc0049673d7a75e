// Entry point of the trainer program: the application object, the main
// window, and the message loop until the window is closed. The program takes
// no command line; it reads the text files the user opens and keeps its
// session in QSettings, the interface's language among it.
#include "application.h"
#include "frmuMain.h"
#include "language.h"

int main(int argc, char** argv) {
    matchwright::app::TApplication application(argc, argv);
    matchwright::app::SetLanguage(matchwright::app::StartLanguage());
    matchwright::app::TfrmMain frmMain;
    frmMain.show();
    return application.exec();
}
