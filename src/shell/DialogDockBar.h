#pragma once

#include <QDockWidget>

class QMainWindow;

// A bar of the main window that hosts one dialog as its whole content. It docks on any
// side of the frame or floats, has a close and a float button, and is resized by the
// edge facing the frame's centre down to 32 pixels. A double click on its title, or on
// the hosted dialog's background, toggles between docked and floating. It remembers a
// size for docking at the top or bottom, one for the left or right and one for
// floating, each first taken from the hosted dialog.
class CDialogDockBar : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int kMinimumSize = 32;
    // Room of the sizing edge and the border beside the dialog when docked.
    static constexpr int kEdgeAndBorder = 9;

    explicit CDialogDockBar(QWidget* parent = nullptr);

    // Hosts the dialog (the bar becomes its parent; it is not owned otherwise) with the
    // title; id names the bar for the saved window state. Takes the sizes from the
    // dialog's size: floating w by h, docked at the top or bottom w by h + 9, at the
    // left or right w + 9 by h. Returns false when there is no frame or dialog.
    bool Create(QMainWindow* frame, QWidget* dialog, const QString& title, int id);

    QWidget* Dialog() const { return m_dialog; }
    QSize HorizontalSize() const { return m_horizontalSize; }
    QSize VerticalSize() const { return m_verticalSize; }
    QSize FloatingSize() const { return m_floatingSize; }
    // The side the bar sits on; Qt::NoDockWidgetArea when floating.
    Qt::DockWidgetArea DockedArea() const;

    // Docks the bar on the frame's side with the size remembered for that side.
    void DockAt(Qt::DockWidgetArea area);
    // Shows the bar if hidden, hides it if shown, then docks it on the left side.
    void ToggleAndDockLeft();

    QSize sizeHint() const override;

signals:
    // The bar was shown or hidden (not by minimising the frame).
    void ShownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyRememberedSize();
    void OnPlaceChanged();

    QMainWindow* m_frame = nullptr;
    QWidget* m_dialog = nullptr;
    QSize m_horizontalSize{200, 200};
    QSize m_verticalSize{200, 200};
    QSize m_floatingSize{200, 200};
    // Set while the bar itself applies a remembered size, so that the transitional
    // sizes of a change of place are not remembered.
    bool m_applyingSize = false;
};
