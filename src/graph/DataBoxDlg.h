#pragma once

#include <QPointer>
#include <QString>

class CStockData;
class QWidget;
namespace crv {
class DataBoxWindow;
}

// The one data box of the program. The object lives as long as the program; its
// window exists only while some price pane shows a crosshair.
class CDataBoxDlg {
public:
    // Creates the window, centred over `owner`'s window (by default the
    // application's main window), and shows it. Does nothing when it exists.
    void Create(QWidget* owner = nullptr);
    // Destroys the window; the texts stay.
    void DestroyWindow();
    crv::DataBoxWindow* Window() const { return m_window; }

    // Shows crosshair position `position` (1-based) of a pane that shows
    // `positionCount` days of `data`: the caption becomes the symbol when it differs,
    // and the six texts are stored and shown.
    void Fill(const CStockData& data, int positionCount, int position);
    // Moves the six texts and the caption into the window, when it exists.
    void UpdateData();
    // The dark palette's colours for the box (light text on the chart's dark
    // background), or the system's; kept for a window created later.
    void SetDark(bool dark);
    bool IsDark() const { return m_dark; }

    QString m_caption;
    QString m_date;
    QString m_close;
    QString m_high;
    QString m_low;
    QString m_open;
    QString m_volume;

private:
    void ApplyPalette();

    QPointer<crv::DataBoxWindow> m_window;
    bool m_dark = false;
};

extern CDataBoxDlg g_dataBox;
