#pragma once
// Small pieces the information windows and the splash window are built from.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QWidget;

namespace windows {

// The credit line of the splash window and of the about box.
inline constexpr const char* kCreditLine = "\u00a9 2000 Kulmion-ohjelman tekij\u00e4t";

// A label at a place in its parent: sized to its text when the size is
// empty, otherwise the given width with the text wrapped at it, at least the
// given height and as tall as its lines need.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font);

// A picture control: an image drawn at its top left corner or stretched to
// its size, in its own colours also when the window is disabled. Without an
// image the area stays empty.
class Picture : public QWidget {
    Q_OBJECT

public:
    Picture(QWidget* parent, bool stretch) : QWidget(parent), stretch_(stretch) {}
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    bool stretch() const { return stretch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool stretch_;
};

// A picture control showing a JPEG file or resource (an empty area when the
// picture cannot be decoded).
Picture* PlacePicture(QWidget* parent, const char* name, const QString& jpeg, QRect geometry, bool stretch);

// A panel with raised inner and lowered outer bevels.
QFrame* PlacePanel(QWidget* parent, const char* name, QRect geometry);

// Moves a window so that it is centred on the primary screen.
void CentreOnScreen(QWidget& window);

} // namespace windows
