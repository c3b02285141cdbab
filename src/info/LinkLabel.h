#pragma once

// A label that works as a link: blue and underlined with a hand cursor, opened by a click, or
// from the keyboard by Enter, Return or Space once Tab has brought the focus to it. It tells
// when the mouse comes onto it and leaves it; the web address it stands for is its hint, kept
// apart from its caption and never shown as a tool tip.

#include <QLabel>
#include <QString>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    // Follows the link, as a click does.
    void Follow();

signals:
    void Clicked();
    void MouseEntered();
    void MouseLeft();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString hint_;
};
