#include "shell/AlertNotifier.h"

#include "shell/AppIcon.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QSystemTrayIcon>

namespace crv {

AlertNotifier::AlertNotifier(QMainWindow& window) : m_window(window) {}

AlertNotifier::~AlertNotifier()
{
    delete m_tray;
}

void AlertNotifier::Notify(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    m_window.statusBar()->showMessage(tr("Price alert: %1").arg(lines.join(QStringLiteral("; "))));
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (m_tray == nullptr) {
        m_tray = new QSystemTrayIcon(AppIcon());
        m_tray->setToolTip(QStringLiteral("Corvane"));
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] {
            if (m_window.isMinimized())
                m_window.showNormal();
            m_window.raise();
            m_window.activateWindow();
        });
        m_tray->show();
    }
    m_tray->showMessage(tr("Corvane price alert"), lines.join(QLatin1Char('\n')), QSystemTrayIcon::Information);
}

} // namespace crv
