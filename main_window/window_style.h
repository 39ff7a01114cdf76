#pragma once
// Fonts and colours of the program's windows.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

inline const QColor kTeal{0x00, 0x80, 0x80};
inline const QColor kMaroon{0x80, 0x00, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};
inline const QColor kButtonFace{0xF0, 0xF0, 0xF0};

// The window's sans-serif face at a pixel height (11 px is 8 point at 96 dpi).
QFont WindowFont(int pixelHeight, bool bold = false);

void SetTextColour(QWidget* widget, const QColor& colour);
void SetBackground(QWidget* widget, const QColor& colour, QPalette::ColorRole role = QPalette::Window);
