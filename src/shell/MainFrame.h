#pragma once

#include "settings/ChartSettings.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;
class Profile;

// The program's multiple-document main window: menus, toolbar, status bar and the
// area that holds the chart windows. Owns the one settings record.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(Profile& profile, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChartSettings& Settings() { return m_settings; }
    QMdiArea* MdiArea() const { return m_mdiArea; }

    // Reads the settings; called once the window exists.
    void RestoreOnStartup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();

    Profile& m_profile;
    CChartSettings m_settings;
    QMdiArea* m_mdiArea = nullptr;
};
