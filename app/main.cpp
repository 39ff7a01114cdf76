#include <QApplication>

#include "main_window/tmainform1.h"
#include "platform/widgets/dialogs.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::QtDialogs dialogs;
    TMainForm1 mainForm(dialogs);
    mainForm.show();
    return app.exec();
}
