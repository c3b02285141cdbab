#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreWindow(QWidget* window, const QWidget* over) {
    QRect placed = window->frameGeometry();
    if (over != nullptr && over->window()->isVisible()) {
        placed.moveCenter(over->window()->frameGeometry().center());
    } else {
        const QScreen* screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        placed.moveCenter(screen->availableGeometry().center());
    }
    window->move(placed.topLeft());
}
