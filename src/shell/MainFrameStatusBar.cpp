#include "shell/MainFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

void CMainFrame::CreateStatusBar()
{
    auto* ready = new QLabel(QStringLiteral("Ready"), this);
    statusBar()->addWidget(ready, 1);
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (std::size_t i = 0; i < m_indicators.size(); ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QString::fromLatin1(texts[i]));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(texts[i])) + 12);
        statusBar()->addPermanentWidget(label);
        m_indicators[i] = label;
    }
    UpdateLockIndicators();
}

void CMainFrame::UpdateLockIndicators()
{
    m_lockKeys.ReadSystemState();
    const bool on[] = {m_lockKeys.caps, m_lockKeys.num, m_lockKeys.scroll};
    for (std::size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setText(on[i] ? m_indicators[i]->objectName() : QString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Each key press reaches the window object once before it travels through the widgets.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            m_lockKeys.ApplyX11Mask(key->nativeModifiers());
        switch (key->key()) {
        case Qt::Key_CapsLock:
            m_lockKeys.Toggle(crv::LockKeyState::Key::CapsLock);
            break;
        case Qt::Key_NumLock:
            m_lockKeys.Toggle(crv::LockKeyState::Key::NumLock);
            break;
        case Qt::Key_ScrollLock:
            m_lockKeys.Toggle(crv::LockKeyState::Key::ScrollLock);
            break;
        default:
            break;
        }
        UpdateLockIndicators();
    }
    return QMainWindow::eventFilter(watched, event);
}
