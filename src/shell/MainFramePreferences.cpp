#include "shell/MainFrame.h"

#include "export/ExportChoices.h"
#include "export/ExportDlg.h"
#include "platform/Prompt.h"
#include "settings/PrefDlg.h"
#include "settings/PreferenceRules.h"
#include "settings/SecretStore.h"
#include "shell/NwDoc.h"
#include "watch/WatchDlg.h"

#include <QDir>

void CMainFrame::OnPreferences()
{
    crv::QuoteServiceAddresses urls;
    urls.Load(m_profile);
    if (m_secrets != nullptr)
        crv::LoadApiKeys(urls, *m_secrets);
    CPrefDlg sheet(m_settings, urls, m_prompt, this);
    if (sheet.exec() == QDialog::Accepted) {
        ApplyPreferences(sheet);
        m_profileSaver.Save();
        if (m_secrets != nullptr && !crv::SaveApiKeys(sheet.Urls(), urls, *m_secrets))
            m_prompt.ShowMessage("The API key could not be stored " + m_secrets->Where() +
                                     ". The downloads go on without it.",
                                 crv::PromptButtons::Ok, crv::PromptIcon::Error);
    }
}

void CMainFrame::ApplyPreferences(const CPrefDlg& sheet)
{
    const CChartSettings previous = m_settings;
    const crv::PreferencesChange change = crv::TakePreferences(m_settings, sheet.Values());

    // The addresses live outside the settings record, so they are stored when they change.
    crv::QuoteServiceAddresses stored;
    stored.Load(m_profile);
    if (sheet.Urls() != stored)
        sheet.Urls().Save(m_profile);

    if (change.serverChanged && m_watchDlg != nullptr)
        m_watchDlg->SetupGrid();

    // A chart keeps what its own commands chose unless this OK changed that default.
    if (change.indicatorsChanged) {
        for (CNwDoc* doc : m_documents->Documents())
            doc->TakeChangedDisplayDefaults(previous);
        RelayoutCharts();
    } else {
        for (CNwDoc* doc : m_documents->Documents())
            doc->RefreshDisplayDefaults(previous);
    }
    UpdateCommandUI();
}

void CMainFrame::OnExport()
{
    const std::string dataFolder = QDir::currentPath().toStdString();
    CExportDlg dialog(m_profile, m_prompt, dataFolder, crv::DefaultExportFolder(dataFolder), this);
    dialog.exec();
    // OK stores the choices even when the dialog stays open and is cancelled later.
    m_profileSaver.Save();
}
