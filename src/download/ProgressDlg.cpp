/*
 * Lays out a small fixed-size progress window in font-relative units and turns the ways of
 * cancelling it into one call to OnCancel. Whoever created the window calls Create to show it,
 * then SetSymbol or SetText as the download moves on.
 */
#include "download/ProgressDlg.h"

#include "platform/Text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Dialog units of the old layout (123 by 67) in pixels of the current font.
QSize DialogUnits(const QFontMetrics& metrics, int width, int height)
{
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height. With a width of 8 and a height of 16, 123 by 67 gives 246 by 134 pixels.
    // Multiplying first keeps the integer division from losing the fraction early.
    return {width * metrics.averageCharWidth() / 4, height * metrics.height() / 8};
}

} // namespace

CProgressDlg::CProgressDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint), m_pOwner(owner), m_symbolText(new QLabel(this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QFontMetrics metrics(font());
    setFixedSize(DialogUnits(metrics, 123, 67));

    auto* heading = new QLabel(QStringLiteral("Downloading data for..."), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->resize(DialogUnits(metrics, 109, 11));
    heading->move(DialogUnits(metrics, 7, 7).width(), DialogUnits(metrics, 7, 7).height());
    m_symbolText->setAlignment(Qt::AlignCenter);
    m_symbolText->resize(DialogUnits(metrics, 109, 11));
    m_symbolText->move(DialogUnits(metrics, 7, 22).width(), DialogUnits(metrics, 7, 22).height());
    m_cancel->resize(DialogUnits(metrics, 50, 14));
    m_cancel->move(DialogUnits(metrics, 35, 45).width(), DialogUnits(metrics, 35, 45).height());
    // The only button: Enter presses it, as Escape does.
    m_cancel->setDefault(true);
    m_cancel->setAutoDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &CProgressDlg::OnCancel);
}

void CProgressDlg::Create()
{
    // The middle of the screen, not of the main window.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
}

void CProgressDlg::SetSymbol(std::string& text)
{
    text = crv::UpperCase(text);
    m_symbolText->setText(QString::fromStdString(text));
}

void CProgressDlg::SetText(const std::string& text)
{
    m_symbolText->setText(QString::fromStdString(text));
}

void CProgressDlg::reject()
{
    // QDialog calls this for Escape; going through OnCancel keeps an owned window open until its
    // owner deals with the request.
    OnCancel();
}

void CProgressDlg::OnCancel()
{
    if (m_pOwner != nullptr)
        emit cancelRequested(m_kind);
    else
        QDialog::reject();
}
