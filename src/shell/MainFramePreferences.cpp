#include "shell/MainFrame.h"

#include "export/ExportChoices.h"
#include "export/ExportDlg.h"
#include "settings/PreferenceRules.h"
#include "settings/PrefDlg.h"
#include "shell/CorvaneApp.h"
#include "shell/NwDoc.h"
#include "watch/WatchDlg.h"

#include <QCoreApplication>
#include <QDir>

void CMainFrame::OnPreferences()
{
    CQuoteServiceUrls urls;
    urls.Load(m_profile);
    CPrefDlg sheet(m_settings, urls, m_app.GetPrompt(), this);
    if (sheet.exec() == QDialog::Accepted) {
        ApplyPreferences(sheet);
        m_profileSaver.Save();
    }
}

void CMainFrame::ApplyPreferences(const CPrefDlg& sheet)
{
    const PreferencesChange change = TakePreferences(m_settings, sheet.Values());

    // The addresses live outside the settings record, so they are stored when they change.
    CQuoteServiceUrls stored;
    stored.Load(m_profile);
    if (sheet.Urls() != stored)
        sheet.Urls().Save(m_profile);

    if (change.serverChanged && m_watchDlg != nullptr)
        m_watchDlg->SetupGrid();

    if (change.indicatorsChanged) {
        RelayoutCharts();
    } else {
        for (CNwDoc* doc : m_app.Documents())
            doc->RefreshDisplayDefaults();
    }
    UpdateCommandUI();
}

void CMainFrame::OnExport()
{
    const std::string dataFolder = QDir::currentPath().toStdString();
    const std::string defaultFolder =
        DefaultExportFolder(QCoreApplication::applicationDirPath().toStdString(), dataFolder);
    CExportDlg dialog(m_profile, m_app.GetPrompt(), dataFolder, defaultFolder, this);
    dialog.exec();
    // OK stores the choices even when the dialog stays open and is cancelled later.
    m_profileSaver.Save();
}
