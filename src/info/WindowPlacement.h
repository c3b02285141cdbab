#pragma once

#include <QMargins>
#include <QSize>

class QString;
class QWidget;

// False on a platform whose windows the compositor places (Wayland): there a client's move of
// its own window does nothing, so both functions below leave the window where it is shown.
bool CanPlaceWindows(const QString& platformName);

// Moves `window` so that it is centred on `over` when that is a window in view, otherwise on
// the screen that `window` is on. Called as the window is shown, when its size is known.
void CentreWindow(QWidget* window, const QWidget* over = nullptr);

// Moves `window` from where it stands just far enough to lie wholly in its screen's available
// area, as far as it fits there: a place chosen for a large screen stays in view on a small
// one. Called as the window is shown, when its frame is known.
void KeepOnScreen(QWidget* window);

// The size of a window of `size` with `frame` around it that fits in an `area`: no larger than
// the area leaves room for, and never smaller than `minimum`.
QSize FittedSize(const QSize& size, const QMargins& frame, const QSize& minimum, const QSize& area);

// Makes a resizable `window` no larger than its screen's available area (never smaller than its
// minimum size), so that with large text a window designed for a larger screen still shows
// its buttons, then keeps it on screen: it lies wholly, title bar and border included, in the
// area. A window manager frames a window only after it is shown; until then a likely frame is
// counted, and the window is fitted again to its real frame once it has one. Called as the
// window is shown.
void FitWithFrameOnScreen(QWidget* window);
