#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

const QScreen* ScreenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

bool PlacesWindowsHere() {
    return CanPlaceWindows(QGuiApplication::platformName());
}

// The frame counted around a window its window manager has not framed yet: a title bar and
// a border as wide as common window managers draw them, with some room to spare.
constexpr QMargins kLikelyFrame(8, 40, 8, 8);

// Whether the window has the frame it will keep: drawn by its window manager, or none at all.
bool HasItsFrame(const QWidget* window) {
    return window->frameGeometry() != window->geometry() ||
           window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame its window manager drew around the window.
QMargins FrameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Makes the window, with `frame` around it, no larger than its screen's available area (never
// smaller than its minimum size).
void FitOnScreen(QWidget* window, const QMargins& frame) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QSize fitted = FittedSize(window->size(), frame, window->minimumSize(),
                                    screen->availableGeometry().size());
    if (fitted != window->size())
        window->resize(fitted);
}

// Returns whether the window's real frame was counted.
bool FitWithFrame(QWidget* window) {
    const bool framed = HasItsFrame(window);
    FitOnScreen(window, framed ? FrameOf(window) : kLikelyFrame);
    KeepOnScreen(window);
    return framed;
}

// Fits its window again as the window manager frames it, which it does some time after the
// window is shown, and leaves once the window has its frame or is hidden.
class FrameWatch : public QObject {
public:
    static constexpr const char* kName = "FrameWatch";

    explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize)) {
            if (FitWithFrame(window_))
                deleteLater();
        } else if (watched == window_ && type == QEvent::Hide) {
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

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

QSize FittedSize(const QSize& size, const QMargins& frame, const QSize& minimum,
                 const QSize& area) {
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    return size.boundedTo(room).expandedTo(minimum);
}

void FitWithFrameOnScreen(QWidget* window) {
    if (!FitWithFrame(window) && window->findChild<QObject*>(QLatin1String(FrameWatch::kName),
                                                             Qt::FindDirectChildrenOnly) == nullptr)
        new FrameWatch(window);
}
