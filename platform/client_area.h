#pragma once
// The main window's client area: the parent of the status cells and buttons,
// and the place where the graph is drawn. Window messages that the program
// handles (size, paint, mouse) are passed on to a ClientAreaHandler.

#include "platform/device_context.h"
#include "platform/paint_surface.h"

#include <QImage>
#include <QWidget>

#include <memory>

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

class ClientArea;

// The client area's picture as a surface for device contexts: drawing goes
// into the image, and the widget is asked to show the part that changed
// (the whole area once, or the rectangles of single lines and boxes).
class WindowSurface : public PaintSurface {
public:
    explicit WindowSurface(ClientArea& client) : client_(client) {}
    ~WindowSurface() override;
    void Drawn(const QRect& area = QRect()) override;
    QFont DefaultFont() const override;
    // The widget is showing the picture: drawing until Shown() needs no
    // further request.
    void Showing() { WholeRequested(true); }
    void Shown() { WholeRequested(false); }

protected:
    QPaintDevice* Device() override;

private:
    void WholeRequested(bool requested)
    {
        updateRequested_ = requested;
        WantAreas(!requested);
    }

    ClientArea& client_;
    bool updateRequested_ = false;
};

class ClientArea : public QWidget {
    Q_OBJECT
    friend class WindowSurface;

public:
    explicit ClientArea(ClientAreaHandler& handler, QWidget* parent = nullptr);
    ~ClientArea() override;

    // The persistent picture of the client area, in logical pixels scaled by
    // the device pixel ratio. Everything the program draws goes here; reading
    // it ends any drawing in progress first.
    QImage& Surface();
    // The picture to change directly, everything drawn before done; the
    // window is asked to show all of it.
    QImage& SurfaceToChange();
    // Makes the surface match the widget's size; the old picture is kept
    // where it still fits. Returns true when the size changed.
    bool FitSurface();

    // A device context on the whole client area, with the default state;
    // releasing it is letting it go.
    std::unique_ptr<DeviceContext> GetDC();
    // Takes a pending paint request off the window, erasing the surface to
    // the window colour first when one was pending; true when one was.
    bool BeginPaint();
    // Whether the window system has asked for the whole area to be painted.
    bool PaintPending() const { return repaintPending_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void EraseSurface();

    ClientAreaHandler& handler_;
    QImage surface_;
    WindowSurface target_{*this};
    bool repaintPending_ = true;
};
