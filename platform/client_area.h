#pragma once
// The main window's client area: the parent of the status cells and buttons,
// and the place where the graph is drawn. Window messages that the program
// handles (size, paint, mouse) are passed on to a ClientAreaHandler.

#include <QImage>
#include <QWidget>

class ClientAreaHandler {
public:
    virtual ~ClientAreaHandler() = default;
    virtual void OnClientSize(int width, int height) = 0;
    // A paint request for a client area whose surface must be drawn anew.
    virtual void OnClientPaint() = 0;
    virtual void OnLeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnLeftButtonDoubleClick(QPoint at, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnRightButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnRightButtonUp(QPoint at, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) = 0;
};

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(ClientAreaHandler& handler, QWidget* parent = nullptr);

    // The persistent picture of the client area, in logical pixels scaled by
    // the device pixel ratio. Everything the program draws goes here.
    QImage& Surface() { return surface_; }
    // Makes the surface match the widget's size; the old picture is kept
    // where it still fits. Returns true when the size changed.
    bool FitSurface();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ClientAreaHandler& handler_;
    QImage surface_;
    bool repaintPending_ = true;
};
