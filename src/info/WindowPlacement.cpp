#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QScreen* ScreenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

bool PlacesWindowsHere() {
    return CanPlaceWindows(QGuiApplication::platformName());
}

} // namespace

bool CanPlaceWindows(const QString& platformName) {
    return !platformName.startsWith(QLatin1String("wayland"));
}

void CentreWindow(QWidget* window, const QWidget* over) {
    if (!PlacesWindowsHere())
        return;
    QRect placed = window->frameGeometry();
    if (over != nullptr && over->window()->isVisible()) {
        placed.moveCenter(over->window()->frameGeometry().center());
    } else {
        const QScreen* screen = ScreenOf(window);
        if (screen == nullptr)
            return;
        placed.moveCenter(screen->availableGeometry().center());
    }
    window->move(placed.topLeft());
}

void KeepOnScreen(QWidget* window) {
    if (!PlacesWindowsHere())
        return;
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    QRect placed = window->frameGeometry();
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    // A window larger than the area keeps its top left corner, with the title bar, in view.
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
}

void FitOnScreen(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize fitted = window->size()
                             .boundedTo(screen->availableGeometry().size() - frame)
                             .expandedTo(window->minimumSize());
    if (fitted != window->size())
        window->resize(fitted);
}
