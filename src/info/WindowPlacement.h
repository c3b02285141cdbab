#pragma once

class QWidget;

// Moves `window` so that it is centred on `over` when that is a window in view, otherwise on
// the screen that `window` is on. Called as the window is shown, when its size is known.
void CentreWindow(QWidget* window, const QWidget* over = nullptr);
