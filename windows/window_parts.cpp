#include "windows/window_parts.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "platform/widgets/jpeg_picture.h"

namespace windows {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (geometry.isEmpty()) {
        label->move(geometry.topLeft());
        label->adjustSize();
    } else {
        // The width stays; a text that needs more lines than the height
        // holds makes the label taller rather than losing its last lines.
        label->setWordWrap(true);
        geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
        label->setGeometry(geometry);
    }
    return label;
}

void Picture::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    if (stretch_)
        painter.drawImage(rect(), image_);
    else
        painter.drawImage(QPoint(0, 0), image_);
}

Picture* PlacePicture(QWidget* parent, const char* name, const QString& jpeg, QRect geometry, bool stretch)
{
    auto* picture = new Picture(parent, stretch);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setImage(platform::LoadJpeg(jpeg));
    picture->setGeometry(geometry);
    return picture;
}

QFrame* PlacePanel(QWidget* parent, const char* name, QRect geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    // A box drawn sunken is a lowered outer line inside which runs a raised one.
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace windows
