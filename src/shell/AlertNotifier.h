#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QSystemTrayIcon>

class QMainWindow;
class QSystemTrayIcon;

namespace crv {

// Tells the user of price alerts that fired: one line in the main window's status bar
// and, where the desktop has a system tray, one notification. The tray icon is made at
// the first alert and stays; a click on its message brings the main window up.
class AlertNotifier : public QObject {
    Q_OBJECT

public:
    explicit AlertNotifier(QMainWindow& window);
    ~AlertNotifier() override;

    void Notify(const QStringList& lines);

    // The tray icon, once an alert made it; null where there is no tray.
    QSystemTrayIcon* TrayIcon() const { return m_tray; }

private:
    QMainWindow& m_window;
    QPointer<QSystemTrayIcon> m_tray;
};

} // namespace crv
