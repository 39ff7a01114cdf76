#include "platform/widgets/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/application_title.h"
#include "platform/widgets/handler_guard.h"

namespace platform {

QString ApplicationTitle()
{
    return QString::fromStdString(platform::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

namespace {

void CentreOnScreen(QWidget& box)
{
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
}

void RunBox(QMessageBox::Icon icon, const QString& text)
{
    CountModalBox();
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    CentreOnScreen(box);
    box.exec();
}

} // namespace

void QtDialogs::errorBox(const QString& message)
{
    RunBox(QMessageBox::Critical, QString::fromStdString(WithFullStop(message.toStdString())));
}

void QtDialogs::messageBox(const QString& text)
{
    RunBox(QMessageBox::NoIcon, text);
}

bool QtDialogs::printDialog(QPrinter& printer, QWidget* parent)
{
    CountModalBox();
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showModal(QDialog& dialog)
{
    CountModalBox();
    dialog.exec();
}

} // namespace platform
