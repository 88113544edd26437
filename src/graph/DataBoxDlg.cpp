#include "graph/DataBoxDlg.h"

#include "graph/DarkWindowPalette.h"
#include "graph/DataBoxText.h"
#include "graph/DataBoxWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QPalette>

CDataBoxDlg g_dataBox;

namespace {

QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    // Create then makes a box without an owner, which is shown but not centred.
    return nullptr;
}

QString FromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void CDataBoxDlg::Create(QWidget* owner)
{
    if (m_window)
        return;
    QWidget* main = owner ? owner->window() : MainWindow();
    // Owned by the main window, so it stays above it and goes with it.
    m_window = new crv::DataBoxWindow(main);
    ApplyPalette();
    UpdateData();
    m_window->show();
    // Placed once shown, when the size of its frame is known.
    if (main)
        m_window->CentreOver(*main);
}

void CDataBoxDlg::SetDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    ApplyPalette();
}

void CDataBoxDlg::ApplyPalette()
{
    if (!m_window)
        return;
    if (!m_dark) {
        m_window->setPalette(QPalette());
        m_window->setAutoFillBackground(false);
        return;
    }
    // The chart's own dark colours, so the box reads as part of the chart.
    m_window->setPalette(crv::DarkWindowPalette());
    m_window->setAutoFillBackground(true);
}

void CDataBoxDlg::DestroyWindow()
{
    // Deleting null does nothing, so this may be called with no window open.
    delete m_window.data();
}

void CDataBoxDlg::Fill(const CStockData& data, int positionCount, int position)
{
    const crv::DataBoxText text = crv::MakeDataBoxText(data, positionCount, position);
    m_caption = FromStd(text.caption);
    m_date = FromStd(text.date);
    m_close = FromStd(text.close);
    m_high = FromStd(text.high);
    m_low = FromStd(text.low);
    m_open = FromStd(text.open);
    m_volume = FromStd(text.volume);
    UpdateData();
}

void CDataBoxDlg::UpdateData()
{
    if (!m_window)
        return;
    if (m_window->windowTitle() != m_caption)
        m_window->setWindowTitle(m_caption);
    m_window->SetValue(crv::DataBoxWindow::kDate, m_date);
    m_window->SetValue(crv::DataBoxWindow::kClose, m_close);
    m_window->SetValue(crv::DataBoxWindow::kHigh, m_high);
    m_window->SetValue(crv::DataBoxWindow::kLow, m_low);
    m_window->SetValue(crv::DataBoxWindow::kOpen, m_open);
    m_window->SetValue(crv::DataBoxWindow::kVolume, m_volume);
}
