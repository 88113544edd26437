#include "shell/MainFrame.h"

#include "settings/Profile.h"
#include "shell/ChartScaleRecord.h"
#include "shell/NwDoc.h"
#include "shell/RecentFileList.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {

QRect ToQRect(const crv::PlacementRect& r)
{
    return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

} // namespace

crv::StartupShow CMainFrame::RestoreOnStartup()
{
    m_reopening.m_chartCount = 0;
    const crv::WindowPlacementRecord placement = crv::ReadPlacement(m_profile, crv::kWindowSizeSection);
    const crv::StartupShow show = StartupShowFromFlags(placement.flags);
    m_toolBar->setVisible(m_profile.GetInt(crv::kWindowSizeSection, "tool", 1) != 0);
    statusBar()->setVisible(m_profile.GetInt(crv::kWindowSizeSection, "status", 1) != 0);
    // The normal rectangle first, so that restoring from maximised or minimised returns to it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    setGeometry(ToQRect(placement.rect));
    m_settings.LoadSettings(m_profile);
    ReopenRecordedCharts({});
    UpdateCommandUI();
    return show;
}

void CMainFrame::ReopenRecordedCharts(const std::map<std::string, crv::DisplayChoices>& choices)
{
    // A missing file is passed over; one that is there but holds no prices is reported by OpenChart.
    m_reopening.ReopenCharts(
        m_profile, [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); },
        [this, &choices](const std::string& path, const crv::ChartRestore& restore) {
            const auto own = choices.find(path);
            const crv::DisplayChoices* mine = own != choices.end() ? &own->second : nullptr;
            m_documents->OpenChart(
                QString::fromStdString(path),
                [this, mine, &restore](CNwDoc& doc) {
                    if (mine != nullptr)
                        doc.SetDisplayChoices(*mine);
                    // The period first: it would stretch a window of dates to its bars.
                    doc.SetPeriod(restore.view.period);
                    doc.SetWindow(restore.view.window);
                    crv::ChartScaleRecord::Read(m_profile, restore.number, doc);
                },
                &restore);
        });
}

void CMainFrame::ShowWith(const crv::StartupShow& show)
{
    switch (show.show) {
    case crv::ShowState::Maximized:
        showMaximized();
        break;
    case crv::ShowState::Minimized:
        // Minimised from maximised: restoring it brings back the maximised window.
        if (show.restoreToMaximized)
            setWindowState(Qt::WindowMaximized);
        showMinimized();
        break;
    case crv::ShowState::Normal:
    case crv::ShowState::Hidden:
        showNormal();
        break;
    }
}

void CMainFrame::RelayoutCharts()
{
    // Each chart comes back with the choices the user made for it.
    std::map<std::string, crv::DisplayChoices> choices;
    for (CNwDoc* doc : m_documents->Documents())
        choices.emplace(doc->GetPathName(), doc->DisplayChoices());
    m_reopening.m_relayoutPending = 1;
    m_reopening.m_chartCount = 0;
    m_settings.SaveSettings(m_profile);
    m_documents->CloseAll();
    m_reopening.WriteTotal(m_profile);
    // Only the charts are rebuilt: the main window keeps its place and its bars.
    m_settings.LoadSettings(m_profile);
    ReopenRecordedCharts(choices);
    m_reopening.m_relayoutPending = 0;
    UpdateCommandUI();
}

void CMainFrame::OnDestroyRecord()
{
    if (m_destroyRecorded)
        return;
    m_destroyRecorded = true;
    const Qt::WindowStates state = windowState();
    crv::ShowState show = crv::ShowState::Normal;
    if (state & Qt::WindowMinimized)
        show = crv::ShowState::Minimized;
    else if (state & Qt::WindowMaximized)
        show = crv::ShowState::Maximized;
    const QRect normal = (state & (Qt::WindowMinimized | Qt::WindowMaximized)) ? normalGeometry() : geometry();
    crv::WindowPlacementRecord record;
    record.rect = {normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height()};
    record.flags = crv::FlagsFromShowState(show, (state & Qt::WindowMaximized) != 0);
    WritePlacement(m_profile, crv::kWindowSizeSection, record);
    m_profile.WriteInt(crv::kWindowSizeSection, "tool", m_toolBar->isHidden() ? 0 : 1);
    m_profile.WriteInt(crv::kWindowSizeSection, "status", statusBar()->isHidden() ? 0 : 1);
    m_reopening.WriteTotal(m_profile);
    m_settings.SaveSettings(m_profile);
    m_recentFiles.Save(m_profile);
}
